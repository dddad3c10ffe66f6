/*
 * Runs one GET on a fresh libcurl handle and reports the outcome in an HttpResult. The body and
 * header callbacks collect into a Transfer on the stack while curl_easy_perform blocks, and the
 * result is filled from it afterwards. An HTTP error such as 503 still counts as transferred,
 * since the exchange itself worked; callers must look at status as well.
 */
#include "services/ads/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <memory>
#include <mutex>

namespace ads {
namespace {

// Shared by the body and header callbacks through their user pointer; it has to live until
// curl_easy_perform returns.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::string retryAfter;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t len = size * n;
  // Tested before appending, so the body cannot grow past the cap, though it may reach it exactly.
  // With 65536 allowed and 65000 held, a chunk of 536 fits and one of 537 ends the transfer.
  if (t->body.size() + len > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, len);
  return len;
}

// libcurl calls this once for each header line, those of redirect responses included, so the last
// Retry-After seen is the one kept.
std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string line(data, size * n);
  constexpr std::string_view kName = "retry-after:";
  if (line.size() > kName.size()) {
    std::string head = line.substr(0, kName.size());
    // Header names ignore case, so the name is lowered before the comparison. The cast to unsigned
    // char keeps negative chars out of tolower, where they would be undefined.
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kName) {
      std::string v = line.substr(kName.size());
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.erase(0, 1);
      while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
      t->retryAfter = v;
    }
  }
  // Any other count would make libcurl abort the transfer, so lines of no interest are reported as
  // consumed too.
  return size * n;
}

// A non-zero return makes libcurl stop. Without an abort flag the transfer runs until it ends or
// times out.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(user);
  return abort && abort->load() ? 1 : 0;
}

std::optional<long> ParseRetryAfter(const std::string& v) {
  if (v.empty()) return std::nullopt;
  if (std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // Digits only: more than a day (however many digits) is a day.
    long seconds = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
    if (ec != std::errc() || end != v.data() + v.size()) return kMaxRetryAfterSeconds;
    return std::min(seconds, kMaxRetryAfterSeconds);
  }
  // Anything but plain digits is tried as a date. A date 90 seconds ahead gives 90 and one already
  // past gives 0, which differs from nullopt, the answer for text that is no date.
  const time_t when = curl_getdate(v.c_str(), nullptr);
  if (when < 0) return std::nullopt;
  const time_t now = std::time(nullptr);
  if (when <= now) return 0;
  return when - now > kMaxRetryAfterSeconds ? kMaxRetryAfterSeconds : static_cast<long>(when - now);
}

void GlobalInit() {
  // The global setup is not thread-safe in every libcurl build, and several workers may make their
  // first request together.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResult HttpGet(const std::string& url, const HttpOptions& options) {
  GlobalInit();
  HttpResult result;
  // The comparison is exact, so a scheme in capitals is turned away. The flag also decides below
  // which scheme redirects may use.
  const bool https = url.rfind("https://", 0) == 0;
  if (!https && url.rfind("http://", 0) != 0) {
    result.error = "only http and https links are fetched";
    return result;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "libcurl cannot start";
    return result;
  }
  Transfer t;
  t.maxBytes = options.maxBytes;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may not change the scheme (no https to http downgrade either).
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Stops libcurl from using signals for its timeouts, which matters when the transfer runs on a
  // worker thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // Refuses an answer whose announced length is too big before reading it; OnBody covers answers
  // that announce none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  // libcurl calls the progress function only while NOPROGRESS is off, and the abort flag depends
  // on those calls.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, options.abort);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "yatai");

  const CURLcode rc = curl_easy_perform(c);
  // Read even after a failure, so a status and a Retry-After that did arrive still reach the
  // caller. The status is 0 when no response came.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  result.retryAfterSeconds = ParseRetryAfter(t.retryAfter);
  // Comes before the general check because stopping in OnBody also makes rc an error, whose
  // generic write-failure text would hide the real reason.
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    result.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    return result;
  }
  if (rc != CURLE_OK) {
    result.error = curl_easy_strerror(rc);
    return result;
  }
  result.transferred = true;
  result.body = std::move(t.body);
  return result;
}

}  // namespace ads
