#pragma once
// The in-house ad: a dialog with a medium-rectangle ad, in the scene
// "HouseAd", shown under a rate and a frequency window kept in the
// preference store. Never on the first start, never offline; an ad that
// cannot load shows the game's own picture instead.

#include <cstdint>
#include <functional>
#include <optional>

#include "data/Utility.h"
#include "engine/Component.h"
#include "services/ads/LocalAdNetwork.h"

namespace engine {
class Object;
}

namespace Tolva::Ads {

struct HouseAdPrefDef {
  static constexpr const char* HOUSEAD_INIT = "HOUSEAD_INIT";
  static constexpr const char* HOUSEAD_SHOW_TIME = "HOUSEAD_SHOW_";
  static constexpr const char* HOUSEAD_SHOW_COUNT = "HOUSEAD_SHOW_COUNT";
};

class HouseAdManager : public engine::Component {
 public:
  static constexpr const char* kSceneName = "HouseAd";

  engine::Object* _dialog = nullptr;
  engine::Object* _localBanner = nullptr;

  // Draws the rate, then counts the showing in its window; true to show.
  static bool IsShowHouseAd();
  void OnClickClosed();
  // Opens the publisher's page of apps (a setting).
  void OnClickBanner();
  void CloseDialog();

  // Whether the network is reachable (tests and the simulator replace it).
  static inline std::function<bool()> isNetworkReachable;
  bool bannerShown() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  ads::LocalAdNetwork::AdId _bannerView = 0;
  bool _closing = false;
  // Held while the dialog is up: the title under it does not see the key.
  std::optional<Vesk::BackKeyClaim> _backKey;
};

}  // namespace Tolva::Ads
