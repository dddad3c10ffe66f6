#pragma once
// One HTTP(S) GET with libcurl, for the remote configuration: connect and
// total timeouts, a cap on the body, certificate checks on, only http and
// https, and redirects only to the scheme the request started with.
// Blocking: call it on a worker thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace ads {

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxBytes = 64 * 1024;
  // Set from another thread, ends the transfer early.
  const std::atomic<bool>* abort = nullptr;
};

// The longest wait a Retry-After may ask for; a longer one is cut to it.
inline constexpr long kMaxRetryAfterSeconds = 24 * 60 * 60;

struct HttpResult {
  bool transferred = false;  // a response arrived (whatever its status)
  long status = 0;
  std::string body;
  // From Retry-After, seconds or an HTTP date, at most kMaxRetryAfterSeconds;
  // none when absent or unreadable.
  std::optional<long> retryAfterSeconds;
  std::string error;  // why nothing arrived, or why the body was dropped
};

HttpResult HttpGet(const std::string& url, const HttpOptions& options = {});

}  // namespace ads
