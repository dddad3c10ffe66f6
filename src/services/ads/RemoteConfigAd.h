#pragma once
// The app's remote configuration: the ad tuning keys and their defaults.

#include "services/ads/RemoteConfigClient.h"
#include "services/ads/RemoteConfigDef.h"

namespace Vesk::Ads {

class RemoteConfigAd : public ads::RemoteConfigClient {
 protected:
  ads::RemoteConfigService::Values Defaults() const override {
    return {{RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN, 5},
            {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX, 7},
            {RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN, 30},
            {RemoteConfigDef::AD_REWARD_FIRST_TIME_MAX, 90},
            {RemoteConfigDef::AD_REWARD_SECOND_TIME_MIN, 300},
            {RemoteConfigDef::AD_REWARD_SECOND_TIME_MAX, 300},
            {RemoteConfigDef::AD_REWARD_DISMISS_TIME, 180}};
  }
};

}  // namespace Vesk::Ads
