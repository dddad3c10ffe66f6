#pragma once
// What the two remote-configuration components share: when created they ask
// for a fetch, check the service and register their defaults; the fetch's end
// is logged and a successful one activated.

#include <map>
#include <string>

#include "engine/Component.h"
#include "services/ads/RemoteConfigService.h"

namespace ads {

class RemoteConfigClient : public engine::Component {
 public:
  // The last status the service reported.
  DependencyStatus dependencyStatus = DependencyStatus::kUnavailableOther;

  void SetDefaultValues();
  static void FetchComplete(TaskEnd end);

 protected:
  void Awake() override;
  virtual RemoteConfigService::Values Defaults() const = 0;
};

}  // namespace ads
