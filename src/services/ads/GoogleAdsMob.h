#pragma once
// The app's ad controller, on the persistent system object: the bottom
// banner, an interstitial on every few closings of a screen (the interval is
// drawn from the remote configuration), and the rewarded video behind the
// reward button. The ad network's events reach it on the main thread.

#include <cstdint>
#include <string>

#include "engine/SingletonComponent.h"
#include "services/ads/LocalAdNetwork.h"

class GoogleAdsMob : public engine::SingletonComponent<GoogleAdsMob> {
 public:
  // The last rewarded video granted its reward / was closed.
  bool IsRewarded = false;
  bool IsRewardFinished = false;

  // Logs; requests a banner when none exists.
  void ShowBanner();
  // Logs; destroys the banner (only ShowBanner brings a new one).
  void HideBanner();
  // Counts one call; on every few calls shows the interstitial if loaded.
  void ShowInterstitial();
  bool IsRewardVideoLoaded() const;
  void RequestRewardedVideo();
  // Shows the loaded video and clears the flags; nothing when none is loaded.
  void ShowRewardedVideo();

  void RequestBanner();
  void RequestInterstitial();
  void ResetInterstitialCounter();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();

  // ---- for the simulator and tests ----
  bool bannerShown() const;
  std::int32_t interstitialCounter() const { return _interstitialCounter; }

 protected:
  void Start() override;

 private:
  static std::string UnitId(const char* key);

  ads::LocalAdNetwork::AdId _bannerView = 0;  // 0: none
  ads::LocalAdNetwork::AdId _interstitial = 0;
  ads::LocalAdNetwork* _rewardBasedVideo = nullptr;  // taken before the first frame
  std::int32_t _interstitialCounter = 0;
};
