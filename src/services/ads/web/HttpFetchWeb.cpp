/*
 * Performs HTTP GETs with the browser's fetch and returns the outcome to C++ through a callback.
 * HttpGetAsync boxes the callback on the heap and passes its address through the script as an
 * opaque pointer. The script reads the body in chunks under two timers and a size cap, and its
 * finish helper copies body and error text into the module's memory for yatai_http_done. That
 * function rebuilds the HttpResult, runs the callback and frees the box, so the pointer is good
 * for one completion only.
 */
#include "services/ads/web/HttpFetchWeb.h"

#include <emscripten.h>

#include <memory>

namespace ads {
namespace {

// Carries the callback across the script boundary, where only a plain pointer can pass. Created in
// HttpGetAsync and deleted in yatai_http_done.
struct Pending {
  std::function<void(HttpResult)> done;
};

// The connect timeout bounds the wait for the headers, the total one the
// whole transfer; a body over the cap is dropped. A redirect must keep the
// scheme the request started with.
// (JavaScript: not formatted as C++)
// clang-format off
EM_JS(void, yatai_http_get,
      (const char* urlText, int connectMs, int totalMs, int maxBytes, void* ctx), {
        const url = UTF8ToString(urlText);
        const scheme = url.split(":")[0];
        const abort = new AbortController();
        let phase = "connect";
        const connectTimer = setTimeout(() => abort.abort(), connectMs);
        const totalTimer = setTimeout(() => abort.abort(), totalMs);
        const finish = (transferred, status, body, retryAfter, error) => {
          clearTimeout(connectTimer);
          clearTimeout(totalTimer);
          const bytes = body || new Uint8Array(0);
          const p = _malloc(bytes.length + 1);
          HEAPU8.set(bytes, p);
          const e = lengthBytesUTF8(error) + 1;
          const q = _malloc(e);
          stringToUTF8(error, q, e);
          _yatai_http_done(ctx, transferred, status, p, bytes.length, retryAfter, q);
          _free(p);
          _free(q);
        };
        (async() => {
          let response;
          try {
            // The promise resolves once the headers are in, before the body, which is why the
            // connect timer can be cleared right after it. Redirects are followed inside the
            // browser, so the scheme can only be compared afterwards, on the final URL.
            response =
                await fetch(url, {signal : abort.signal, cache : "no-store", redirect : "follow"});
          } catch (err) {
            // Status 0 and a retryAfter of -1 stand for "no answer" and "no header".
            return finish(0, 0, null, -1,
                          phase === "connect" && abort.signal.aborted ? "the connection timed out"
                                                                       : String(err));
          }
          clearTimeout(connectTimer);
          phase = "body";
          if (response.url && response.url.split(":")[0] !== scheme)
            return finish(0, 0, null, -1, "a redirect changed the scheme");
          let retryAfter = -1;
          const ra = response.headers.get("Retry-After");
          if (ra) {
            // The header holds either seconds or a date: "120" gives 120, a date 90 s ahead gives
            // 90, and a past date gives 0.
            if (ra.trim() !== "" && Number.isInteger(Number(ra.trim())))
              retryAfter = parseInt(ra, 10);
            else if (!isNaN(Date.parse(ra)))
              retryAfter = Math.max(0, Math.round((Date.parse(ra) - Date.now()) / 1000));
          }
          const chunks = [];
          let size = 0;
          try {
            const reader = response.body.getReader();
            for (;;) {
              const {done, value} = await reader.read();
              if (done) break;
              size += value.length;
              // Checked before the chunk is kept, so a body of exactly maxBytes still passes. An
              // oversized one is reported as transferred with its status, so a 429 still
              // throttles.
              if (size > maxBytes) {
                abort.abort();
                return finish(1, response.status, null, retryAfter,
                              "the body is over " + maxBytes + " bytes");
              }
              chunks.push(value);
            }
          } catch (err) {
            // The connect timer is already cleared and the size cap returns directly, so an abort
            // seen here comes from the total timer.
            return finish(0, response.status, null, retryAfter,
                          abort.signal.aborted ? "the transfer timed out" : String(err));
          }
          const body = new Uint8Array(size);
          let at = 0;
          for (const c of chunks) {
            // Chunks are laid end to end: sizes 3 and 5 go to offsets 0 and 3.
            body.set(c, at);
            at += c.length;
          }
          finish(1, response.status, body, retryAfter, "");
        })();
      });

}  // namespace

// The script calls this by its C name, so it needs C linkage, and KEEPALIVE stops the linker from
// dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void yatai_http_done(void* ctx, int transferred, int status,
                                                     const char* body, int size, int retryAfter,
                                                     const char* error) {
  // Takes ownership back from the script, so the box is freed on return.
  std::unique_ptr<Pending> p(static_cast<Pending*>(ctx));
  HttpResult r;
  r.transferred = transferred != 0;
  r.status = status;
  // The buffer has no terminator and is freed by the script after this call, so exactly size bytes
  // are copied.
  r.body.assign(body, static_cast<std::size_t>(size));
  // A negative number means no usable header and leaves the optional empty, so the service falls
  // back to its own wait.
  if (retryAfter >= 0) r.retryAfterSeconds = retryAfter;
  r.error = error;
  p->done(std::move(r));
}

HttpResult HttpGet(const std::string&, const HttpOptions&) {
  HttpResult r;
  r.error = "a page cannot wait for a request: the browser build fetches asynchronously";
  return r;
}

namespace web {

void HttpGetAsync(const std::string& url, const HttpOptions& options,
                  std::function<void(HttpResult)> done) {
  // rfind with position 0 tests only the start of the text, and it is case-sensitive. On refusal
  // done runs before this function returns, so the caller must be ready for it by then.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    HttpResult r;
    r.error = "only http and https links are fetched";
    done(std::move(r));
    return;
  }
  auto* p = new Pending{std::move(done)};
  // The script copies the URL text before its first wait, so url need not outlive this call.
  yatai_http_get(url.c_str(), static_cast<int>(options.connectTimeout.count()),
                 static_cast<int>(options.totalTimeout.count()), static_cast<int>(options.maxBytes),
                 p);
}

}  // namespace web
}  // namespace ads
