#pragma once
// The remote-configuration keys; each constant's value is its own name.

namespace Vesk::Ads {
// The app's ad tuning.
struct RemoteConfigDef {
  static constexpr const char* AD_INTERSTITIAL_INTERVAL_COUNT_MIN =
      "AD_INTERSTITIAL_INTERVAL_COUNT_MIN";
  static constexpr const char* AD_INTERSTITIAL_INTERVAL_COUNT_MAX =
      "AD_INTERSTITIAL_INTERVAL_COUNT_MAX";
  static constexpr const char* AD_REWARD_FIRST_TIME_MIN = "AD_REWARD_FIRST_TIME_MIN";
  static constexpr const char* AD_REWARD_FIRST_TIME_MAX = "AD_REWARD_FIRST_TIME_MAX";
  static constexpr const char* AD_REWARD_SECOND_TIME_MIN = "AD_REWARD_SECOND_TIME_MIN";
  static constexpr const char* AD_REWARD_SECOND_TIME_MAX = "AD_REWARD_SECOND_TIME_MAX";
  static constexpr const char* AD_REWARD_DISMISS_TIME = "AD_REWARD_DISMISS_TIME";
};
}  // namespace Vesk::Ads

namespace Tolva::Ads {
// The in-house ad's rules.
struct RemoteConfigDef {
  static constexpr const char* AD_HOUSE_SHOW_RATE = "AD_HOUSE_SHOW_RATE";
  static constexpr const char* AD_HOUSE_SHOW_TIME_MINUTE = "AD_HOUSE_SHOW_TIME_MINUTE";
  static constexpr const char* AD_HOUSE_SHOW_TIME_COUNT = "AD_HOUSE_SHOW_TIME_COUNT";
};
}  // namespace Tolva::Ads
