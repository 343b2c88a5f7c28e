/*
 * Fetches the bytes behind an address by one of two routes, chosen by its prefix: web addresses go
 * to Http, other accepted names to Files. Both answer through the one Done callback, where missing
 * bytes mean failure and the text says why. A refusal is posted to the loop, so the caller is not
 * called back before get() returns.
 */
#include "runtime/net/Fetch.h"

#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/net/Http.h"

namespace rt {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isWeb(const std::string& address) {
    return startsWith(address, "http://") || startsWith(address, "https://");
}

}  // namespace

bool Fetch::allowed(const std::string& address) {
    if (isWeb(address)) return true;
    return !address.empty() && address.find("://") == std::string::npos &&
           Files::isSafeName(address);
}

void Fetch::get(const std::string& address, Done done, Progress onProgress) {
    if (isWeb(address)) {
        HttpRequest request;
        request.url = address;
        request.onProgress = std::move(onProgress);
        Http::send(std::move(request), [done](const HttpResponse& r) {
            if (!r.ok) return done(std::nullopt, r.error);
            // r.ok says only that an answer came: a 404 gets this far and becomes a failure here.
            if (r.status < 200 || r.status >= 300)
                return done(std::nullopt, "HTTP status " + std::to_string(r.status));
            done(Bytes(r.body.begin(), r.body.end()), "");
        });
        return;
    }
    if (!allowed(address)) {
        Loop::instance().later([done] { done(std::nullopt, "refused address"); });
        return;
    }
    Files::readAsync(Files::Dir::Application, address,
                     [done](std::optional<Bytes> bytes, const std::string& why) {
                         done(std::move(bytes), why);
                     });
}

}  // namespace rt
