/*
 * Connects a component to the shared service: Awake queues a fetch, then registers the subclass's
 * defaults once the service reports itself available. The fetch's end arrives later through the
 * static FetchComplete, which logs the outcome and activates what was fetched.
 */
#include "services/ads/RemoteConfigClient.h"

#include "engine/Log.h"

namespace ads {

using engine::Log;

void RemoteConfigClient::Awake() {
  auto* service = RemoteConfigService::Instance();
  if (!service) return;
  // FetchComplete is static, so the queued callback holds no pointer to this component and may
  // outlive it.
  service->Fetch(&RemoteConfigClient::FetchComplete);
  dependencyStatus = service->CheckDependencies();
  if (dependencyStatus == DependencyStatus::kAvailable) {
    SetDefaultValues();
    return;
  }
  // The lambda captures a Ref, not this, and gives up if the component is gone by the time it
  // runs.
  engine::Ref<RemoteConfigClient> self(this);
  service->FixDependencies([self, service] {
    auto* me = self.get();
    if (!me) return;
    me->dependencyStatus = service->CheckDependencies();
    if (me->dependencyStatus == DependencyStatus::kAvailable)
      me->SetDefaultValues();
    else
      Log::Error("Could not resolve all remote configuration dependencies: {}",
                 static_cast<int>(me->dependencyStatus));
  });
}

void RemoteConfigClient::SetDefaultValues() {
  if (auto* service = RemoteConfigService::Instance()) service->SetDefaults(Defaults());
  Log::Debug("RemoteConfig configured and ready!");
}

void RemoteConfigClient::FetchComplete(TaskEnd end) {
  switch (end) {
    case TaskEnd::kCanceled:
      Log::Debug("Fetch canceled.");
      break;
    case TaskEnd::kFaulted:
      Log::Debug("Fetch encountered an error.");
      break;
    case TaskEnd::kCompleted:
      Log::Debug("Fetch completed successfully!");
      break;
  }
  // The service updates its info before running callbacks, so the status read here already belongs
  // to this fetch.
  auto* service = RemoteConfigService::Instance();
  if (!service) return;
  const ConfigInfo& info = service->info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::kPending:
      Log::Debug("Latest Fetch call still pending.");
      break;
    case LastFetchStatus::kFailure:
      if (info.lastFetchFailureReason == FetchFailureReason::kThrottled)
        Log::DebugText("Fetch throttled until " + info.throttledEndTime.ToString());
      else if (info.lastFetchFailureReason == FetchFailureReason::kError)
        Log::Debug("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::kSuccess:
      // When several clients share a fetch, the first callback takes the values; later calls
      // return false and change nothing.
      service->ActivateFetched();
      Log::DebugText("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() +
                     ").");
      break;
  }
}

}  // namespace ads
