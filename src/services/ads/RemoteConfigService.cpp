/*
 * Keeps the configuration values and runs at most one HTTP request at a time to renew them. Fetch
 * queues a callback and may start a Worker, which the request fills in; Deliver, called from
 * Update or WaitForFetch, picks up the result, records the status and runs the queued callbacks
 * through Finish. Parsed values wait in fetched_ until ActivateFetched moves them to activated_
 * and stores them. The Worker is shared between the service and the request, so either may let go
 * of it first, and its done flag says when the result may be taken.
 */
#include "services/ads/RemoteConfigService.h"

#ifdef __EMSCRIPTEN__
#include "services/ads/web/HttpFetchWeb.h"
#endif

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/save/StoredValues.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/ads/AdSettings.h"
#include "services/ads/RemoteConfigKeys.h"

namespace ads {

using engine::Log;

RemoteConfigService::~RemoteConfigService() {
  // The flag asks the running request to stop early; the join must follow, since destroying a
  // joinable std::thread terminates the program.
  if (worker_) worker_->abort = true;
  if (thread_.joinable()) thread_.join();
}

void RemoteConfigService::Awake() {
  // A surplus instance leaves before it reads the store, so only the registered one loads values.
  if (Instance() != this) {
    engine::Engine::Current().Destroy(this);
    return;
  }
  engine::Engine::Current().DontDestroyOnLoad(&object());
  auto& eng = engine::engine();
  if (!eng.hasPrefs() || !eng.prefs().HasKey(kActivatedKey)) return;
  // Checked like a fetched document: a value stored before the ranges existed is not used.
  const std::string where = fmt::format("the value stored under \"{}\"", kActivatedKey);
  if (auto values = ParseRemoteConfig(eng.prefs().GetString(kActivatedKey), where))
    activated_ = std::move(*values);
}

void RemoteConfigService::Fetch(std::function<void(TaskEnd)> done) {
  waiting_.push_back(std::move(done));
  // The size test covers a queued fetch that has no worker and only waits for Deliver to end it.
  if (worker_ || waiting_.size() > 1) return;  // shares the running fetch
  const std::string url = AdSettings::Current().remoteConfigUrl;
  if (url.empty()) return;  // ends canceled at the next update
  const engine::Ticks now = engine::engine().clock().NowTicks();
  if (info_.lastFetchStatus == LastFetchStatus::kFailure &&
      info_.lastFetchFailureReason == FetchFailureReason::kThrottled &&
      now < info_.throttledEndTime.ToTicks())
    return;  // still throttled: ends at the next update without a request
  // Set only when a request really starts: the early return above must leave the throttled state
  // in place, because Deliver reads it to choose how the fetch ends.
  info_.lastFetchStatus = LastFetchStatus::kPending;
  worker_ = std::make_shared<Worker>();
  HttpOptions options = httpOptions;
  options.abort = &worker_->abort;
#ifdef __EMSCRIPTEN__
  // No threads in the page: the browser's fetch calls back on the main thread.
  web::HttpGetAsync(url, options, [w = worker_](HttpResult r) {
    // No lock is needed, as this callback and Deliver run on the same thread. The captured w keeps
    // the Worker alive even if the service is gone.
    w->result = std::move(r);
    w->done = true;
  });
#else
  // The captured w also keeps alive the abort flag that options points to.
  thread_ = std::thread([w = worker_, url, options] {
    HttpResult r = HttpGet(url, options);
    // Taken only after the request has ended, so the main thread's check in Deliver never waits
    // for the network.
    std::lock_guard lock(w->mutex);
    w->result = std::move(r);
    w->done = true;
    w->cv.notify_all();
  });
#endif
}

void RemoteConfigService::Update() {
  Deliver();
}

bool RemoteConfigService::WaitForFetch(std::chrono::milliseconds timeout) {
#ifdef __EMSCRIPTEN__
  (void)timeout;  // a page cannot block: the fetch ends in a later frame
#else
  if (worker_) {
    // The lock must be released before Deliver, which locks the same non-recursive mutex. The
    // predicate makes a fetch that is already done return at once.
    std::unique_lock lock(worker_->mutex);
    worker_->cv.wait_for(lock, timeout, [this] { return worker_->done; });
  }
#endif
  Deliver();
  return !fetchPending();
}

void RemoteConfigService::Deliver() {
  if (waiting_.empty()) return;
  if (!worker_) {
    const bool throttled = info_.lastFetchStatus == LastFetchStatus::kFailure &&
                           info_.lastFetchFailureReason == FetchFailureReason::kThrottled;
    if (throttled) return Finish(TaskEnd::kFaulted);
    Log::Debug("remote configuration: no URL is set, the defaults stay");
    info_.lastFetchStatus = LastFetchStatus::kFailure;
    info_.lastFetchFailureReason = FetchFailureReason::kInvalid;
    return Finish(TaskEnd::kCanceled);
  }
  HttpResult r;
  {
    // The scope ends before the worker is reset, so the mutex is not destroyed while locked.
    std::lock_guard lock(worker_->mutex);
    if (!worker_->done) return;
    r = std::move(worker_->result);
  }
  // Joined here so that the next Fetch can assign thread_; assigning over a joinable thread
  // terminates the program.
  if (thread_.joinable()) thread_.join();
  worker_.reset();
  const engine::LocalDateTime now = engine::engine().clock().Now();
  // Failure is the starting assumption; the branches below change it only for throttling and
  // success.
  info_.lastFetchStatus = LastFetchStatus::kFailure;
  info_.lastFetchFailureReason = FetchFailureReason::kError;
  if (!r.transferred) {
    Log::Error("remote configuration: the fetch failed: {}", Vesk::SaveData::EscapedText(r.error));
  } else if (r.status == 429) {
    // Without a usable Retry-After the server still asked us to wait: a minute.
    const long wait = std::clamp<long>(r.retryAfterSeconds.value_or(60), 0, kMaxRetryAfterSeconds);
    info_.lastFetchFailureReason = FetchFailureReason::kThrottled;
    // Without a Retry-After the wait is 60 s, so a Fetch made 30 s later ends faulted at the next
    // Deliver without a request.
    info_.throttledEndTime = engine::LocalDateTime::FromTicks(
        now.ToTicks() + static_cast<engine::Ticks>(wait) * engine::kTicksPerSecond,
        now.utcOffsetMinutes);
  } else if (r.status != 200) {
    Log::Error("remote configuration: the server answered {}", r.status);
  } else if (ParseDocument(r.body)) {
    info_.lastFetchStatus = LastFetchStatus::kSuccess;
    info_.fetchTime = now;
    return Finish(TaskEnd::kCompleted);
  }
  Finish(TaskEnd::kFaulted);
}

void RemoteConfigService::Finish(TaskEnd end) {
  // The list is emptied before the calls, so a callback may call Fetch again without disturbing
  // this loop; its new entry waits for a later Deliver.
  auto callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& cb : callbacks)
    if (cb) cb(end);
}

bool RemoteConfigService::ParseDocument(const std::string& body) {
  auto values = ParseRemoteConfig(body, "the document");
  if (!values) return false;
  // Reached only for a parsed object, so a bad document leaves earlier fetched values and the
  // activated ones untouched.
  fetched_ = std::move(*values);
  return true;
}

bool RemoteConfigService::ActivateFetched() {
  // Tests for a document, not for entries: an empty but valid one passes and clears the activated
  // set.
  if (!fetched_) return false;
  // The document is the whole set: a key it lacks reads its default again.
  activated_ = std::move(*fetched_);
  // A moved-from optional still holds a value, so without the reset a second call would activate
  // the leftovers.
  fetched_.reset();
  StoreActivated();
  return true;
}

void RemoteConfigService::StoreActivated() {
  auto& eng = engine::engine();
  if (!eng.hasPrefs()) return;
  // Written as the same kind of JSON object that Awake reads back through ParseRemoteConfig.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [k, v] : activated_) doc[k] = v;
  eng.prefs().SetString(kActivatedKey, doc.dump());
  eng.prefs().Save();
}

void RemoteConfigService::SetDefaults(const Values& defaults) {
  // Merges key by key, so several clients can each add their own set; a key given again takes the
  // newer default.
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

std::int64_t RemoteConfigService::GetLong(const std::string& key) const {
  // Presence decides, not the value: an activated 0 wins over a default of 50.
  if (auto it = activated_.find(key); it != activated_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return 0;
}

std::int32_t RemoteConfigService::ValueOf(const char* key) {
  const RemoteConfigService* rc = Instance();
  return rc ? rc->GetInt(key) : static_cast<std::int32_t>(RemoteConfigDefault(key));
}

RemoteConfigService::Values RemoteConfigService::Snapshot() const {
  Values out;
  for (const auto& [k, v] : defaults_) out[k] = GetLong(k);
  // Adds the activated keys that have no registered default.
  for (const auto& [k, v] : activated_) out[k] = v;
  return out;
}

}  // namespace ads
