#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/net/Url.h"

namespace rt {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    QueryPairs query;                 // appended to the address, percent-encoded
    QueryPairs form;                  // a POST of form fields (application/x-www-form-urlencoded)
    std::optional<std::string> body;  // a POST of a text body instead
    std::string contentType = "text/plain; charset=utf-8";
    long timeoutMs = 30000;
    // The most of a reply body kept; past it the request ends with an error.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    static constexpr std::size_t kDefaultMaxBodyBytes = 4 * 1024 * 1024;
    // Bytes received of the total (0 when the server gave no length), on
    // loop turns while the answer arrives.
    std::function<void(double loaded, double total)> onProgress;
};

struct HttpResponse {
    bool ok = false;  // an HTTP answer arrived (any status)
    int status = 0;   // 0 when none arrived
    std::string body;
    std::string error;  // why no answer arrived
};

using HttpRequestId = std::uint64_t;

// HTTP over libcurl's multi interface, polled once a turn by the loop's
// network phase; no thread. The answer (or the error) is always delivered
// on a later turn, never inside send(). Each request records the scope it
// was sent in: revoking that scope cancels it and drops its callback.
class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;

    static HttpRequestId send(HttpRequest request, Done done);
    static void cancel(HttpRequestId id);
    static void cancelAll();
    static std::size_t pending();
    // The address a request goes to (with its query); for logs and tests.
    static std::string fullUrl(const HttpRequest& request);
};

}  // namespace rt
