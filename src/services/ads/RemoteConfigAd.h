/*
 * Selects the key-table rows registered as defaults for this component; the base class does the
 * fetching and logging and asks for this set in SetDefaultValues.
 */
#pragma once
// The app's remote configuration: the ad tuning keys.

#include "services/ads/RemoteConfigClient.h"
#include "services/ads/RemoteConfigKeys.h"

namespace Vesk::Ads {

class RemoteConfigAd : public ads::RemoteConfigClient {
 protected:
  ads::RemoteConfigService::Values Defaults() const override {
    // A name without a row in the table is left out silently, so a new key needs its row there
    // too.
    return ads::RemoteConfigDefaults(
        {RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MIN,
         RemoteConfigDef::AD_INTERSTITIAL_INTERVAL_COUNT_MAX,
         RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN, RemoteConfigDef::AD_REWARD_FIRST_TIME_MAX,
         RemoteConfigDef::AD_REWARD_SECOND_TIME_MIN, RemoteConfigDef::AD_REWARD_SECOND_TIME_MAX,
         RemoteConfigDef::AD_REWARD_DISMISS_TIME});
  }
};

}  // namespace Vesk::Ads
