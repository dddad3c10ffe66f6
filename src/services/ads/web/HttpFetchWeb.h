#pragma once
// The browser's side of the remote configuration's GET: the page's fetch,
// with the same timeouts, size cap and scheme rules as the desktop's.
// Asynchronous: done runs from the browser's event loop.

#include <functional>
#include <string>

#include "services/ads/HttpFetch.h"

namespace ads::web {

void HttpGetAsync(const std::string& url, const HttpOptions& options,
                  std::function<void(HttpResult)> done);

}  // namespace ads::web
