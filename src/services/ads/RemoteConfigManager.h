#pragma once
// The in-house ad's remote configuration: its rate and frequency keys.

#include "services/ads/RemoteConfigClient.h"
#include "services/ads/RemoteConfigKeys.h"

namespace Tolva::Ads {

class RemoteConfigManager : public ads::RemoteConfigClient {
 protected:
  ads::RemoteConfigService::Values Defaults() const override {
    return ads::RemoteConfigDefaults({RemoteConfigDef::AD_HOUSE_SHOW_RATE,
                                      RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE,
                                      RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT});
  }
};

}  // namespace Tolva::Ads
