#pragma once
// The in-house ad's remote configuration: its rate and frequency keys.

#include "services/ads/RemoteConfigClient.h"
#include "services/ads/RemoteConfigDef.h"

namespace Tolva::Ads {

class RemoteConfigManager : public ads::RemoteConfigClient {
 protected:
  ads::RemoteConfigService::Values Defaults() const override {
    return {{RemoteConfigDef::AD_HOUSE_SHOW_RATE, 50},
            {RemoteConfigDef::AD_HOUSE_SHOW_TIME_MINUTE, 100},
            {RemoteConfigDef::AD_HOUSE_SHOW_TIME_COUNT, 200}};
  }
};

}  // namespace Tolva::Ads
