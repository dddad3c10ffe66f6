#pragma once
// The desktop's ad network: it serves the game's own promotion cards from
// the assets and draws them over the game, on the system object's overlay
// (the persistent scene is drawn last). No network traffic at all.
//
// A banner (320 x 50 at the bottom, or a 300 x 250 medium rectangle in the
// centre) shows once loaded and until destroyed. An interstitial is a
// full-screen card whose close button works after 2 s. The rewarded video is
// a 5 s animated card with a countdown and a close button; watched to the
// end it grants ("coin", 1), and closing it ends it either way.
//
// A card on screen takes the back key from the game under it: it works as
// the card's close button once that may be used (the interstitial after its
// 2 s, the video once watched to the end) and does nothing before.
//
// Loads complete kLoadDelay seconds later on the engine's unscaled time and
// every event is called from the engine's frame, so on the main thread. The
// settings' fail switches make every load fail instead.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Utility.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/SingletonComponent.h"

namespace engine {
class Object;
namespace ui {
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace ads {

enum class AdSize { kBanner, kMediumRectangle };
enum class AdPosition { kBottom, kCenter };

// The lines the cards carry, by the kind of card, in the language of the
// moment (English without an engine).
struct AdCardLines {
  std::vector<std::string> banners, rectangles, interstitials;
};
AdCardLines CardLines();

class LocalAdNetwork : public engine::SingletonComponent<LocalAdNetwork> {
 public:
  using AdId = std::uint64_t;
  static constexpr float kLoadDelay = 0.5f;
  static constexpr float kInterstitialCloseDelay = 2.0f;
  static constexpr float kVideoLength = 5.0f;

  // Logs the start; the ids are only written to the log.
  void Initialize(const std::string& publisherId);
  void InitializeSecondNetwork();

  // ---- banners ----
  AdId CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                    std::function<void()> onLoaded = {}, std::function<void()> onFailedToLoad = {});
  void LoadBanner(AdId id);
  void DestroyBanner(AdId id);
  bool bannerShown(AdId id) const;
  bool anyBannerShown(AdSize size) const;

  // ---- interstitials ----
  AdId CreateInterstitial(const std::string& unitId, std::function<void()> onClosed = {});
  void LoadInterstitial(AdId id);
  bool IsInterstitialLoaded(AdId id) const;
  void ShowInterstitial(AdId id);
  void DestroyInterstitial(AdId id);
  bool interstitialOnScreen() const { return interstitialShowing_ != 0; }
  // The close button; false when no interstitial shows or it is not active yet.
  bool CloseInterstitial();
  int interstitialsShown() const { return interstitialsShown_; }

  // ---- the one rewarded video ----
  void LoadRewardedVideo(const std::string& unitId);
  bool IsRewardedVideoLoaded() const { return videoLoaded_; }
  void ShowRewardedVideo();
  bool videoOnScreen() const { return videoShowing_; }
  float videoElapsed() const { return videoElapsed_; }
  // The close button; false when no video shows.
  bool CloseVideo();
  std::function<void(const std::string& type, double amount)> onRewarded;
  std::function<void()> onVideoClosed;

  engine::Object* overlay() const { return overlay_.get(); }

  // The draws of the ads and the reward (intervals, waits, rates, the
  // incentive): a stream of its own, seeded from the engine's seed, so that
  // whether and when ads load never shifts the stall's draws.
  engine::Random& random() { return random_; }
  // The instance's stream, else the engine's (no network on the system object).
  static engine::Random& Draws();

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Banner {
    std::string unitId;
    AdSize size;
    AdPosition position;
    std::function<void()> onLoaded, onFailed;
    engine::Ref<engine::Object> view;
    bool loading = false;
  };
  struct Interstitial {
    std::string unitId;
    std::function<void()> onClosed;
    bool loaded = false;
  };
  void Later(std::function<void()> fn);
  engine::Object* MakeBannerView(const Banner& b);
  void BuildCards();

  engine::Ref<engine::Object> overlay_;
  engine::Random random_;
  std::map<AdId, Banner> banners_;
  std::map<AdId, Interstitial> interstitials_;
  AdId nextId_ = 1;
  int creative_ = 0;  // the cards take turns

  AdId interstitialShowing_ = 0;
  float interstitialElapsed_ = 0;
  int interstitialsShown_ = 0;
  engine::Ref<engine::Object> interstitialCard_;
  engine::ui::Button* interstitialClose_ = nullptr;

  std::string videoUnit_;
  bool videoLoaded_ = false, videoLoading_ = false, videoShowing_ = false, videoRewarded_ = false;
  float videoElapsed_ = 0;
  engine::Ref<engine::Object> videoCard_;
  engine::ui::Text* videoCountdown_ = nullptr;
  engine::Object* videoCoin_ = nullptr;
  engine::Object* videoSteam_ = nullptr;
  // Held while a card is on screen.
  std::optional<Vesk::BackKeyClaim> backKey_;
};

}  // namespace ads
