#pragma once
// The remote-configuration service: registered defaults, values fetched over
// HTTP from the URL of the settings (a JSON object of key -> integer), and
// the activated values, which the preference store keeps for the next start.
//
// A fetch runs on a worker thread; its result reaches the game on the main
// thread, in Update or in WaitForFetch, where the fetch's callbacks run.
// Fetches asked for while one runs share its result. A server answering 429
// throttles further fetches until its Retry-After has passed.
// Values are checked against the key table (RemoteConfigKeys.h) wherever they
// come from (the server, the store): only usable ones are activated. A fetched
// document replaces the activated set. Reads give the activated value, else
// the registered default, else 0.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/SingletonComponent.h"
#include "engine/WallClock.h"
#include "services/ads/HttpFetch.h"

namespace ads {

// 0 means available; the rest is the service's own.
enum class DependencyStatus : std::int32_t { kAvailable = 0, kUnavailableOther = 1 };

enum class LastFetchStatus { kSuccess, kFailure, kPending };
enum class FetchFailureReason { kInvalid, kThrottled, kError };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::kPending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::kInvalid;
  engine::LocalDateTime throttledEndTime;
  engine::LocalDateTime fetchTime;  // the last successful fetch
};

// How a fetch task ended.
enum class TaskEnd { kCompleted, kFaulted, kCanceled };

class RemoteConfigService : public engine::SingletonComponent<RemoteConfigService> {
 public:
  using Values = std::map<std::string, std::int64_t>;
  // The preference-store key of the activated values (a JSON object).
  static constexpr const char* kActivatedKey = "REMOTE_CONFIG_ACTIVATED";

  ~RemoteConfigService() override;

  DependencyStatus CheckDependencies() const { return DependencyStatus::kAvailable; }
  // Calls done once the fix ended (at once: nothing is ever missing here).
  void FixDependencies(const std::function<void()>& done) { done(); }

  // Starts a fetch of the settings' URL (no URL: ends canceled at the next
  // update); done runs on the main thread when it ends.
  void Fetch(std::function<void(TaskEnd)> done);
  // The fetched values become the ones read; false when there are none.
  bool ActivateFetched();
  // Adds the defaults over the ones registered before (as given: the table's
  // are in range; tests register others).
  void SetDefaults(const Values& defaults);
  std::int64_t GetLong(const std::string& key) const;
  // The low 32 bits of the value, as the game uses it.
  std::int32_t GetInt(const std::string& key) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLong(key)));
  }
  // What the game reads for key: the service's GetInt, or the table's
  // default while there is no service.
  static std::int32_t ValueOf(const char* key);
  const ConfigInfo& info() const { return info_; }
  bool fetchPending() const { return !waiting_.empty(); }
  // Every key with a default or a fetched value, as read now.
  Values Snapshot() const;

  // Blocks until the running fetch ends or timeout passes, then hands its
  // result to the game. True when no fetch is left pending.
  bool WaitForFetch(std::chrono::milliseconds timeout);

  // Timeouts and size cap of the HTTP requests (tests shorten them).
  static inline HttpOptions httpOptions{};

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Worker {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    HttpResult result;
    std::atomic<bool> abort{false};
  };
  void Deliver();
  void Finish(TaskEnd end);
  // Parses the body into fetched_ (checked values only); false (logged) when
  // it is not a usable object.
  bool ParseDocument(const std::string& body);
  void StoreActivated();

  Values defaults_, activated_;
  std::optional<Values> fetched_;
  ConfigInfo info_;
  std::vector<std::function<void(TaskEnd)>> waiting_;
  std::shared_ptr<Worker> worker_;
  std::thread thread_;
};

}  // namespace ads
