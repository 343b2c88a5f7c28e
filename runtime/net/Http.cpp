/*
 * Runs HTTP requests on libcurl's multi handle from a loop hook. send() records a Transfer and
 * hands it to curl; poll() then drives the transfers, gathers the finished ones, reports progress
 * and last calls the done callbacks. Transfers sit in a map by id, and the loops that run
 * callbacks look each id up again, since a callback may cancel other requests. A request that
 * could not be started goes into the same map with its error in early, so it is answered by poll()
 * like the others.
 */
#include "runtime/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/LoopHook.h"
#include "runtime/core/Scope.h"

namespace rt {
namespace {

// A proxy from the environment never serves this machine's own loopback;
// the environment's own exceptions still apply.
const std::string& noProxy() {
    // Built on the first call and kept, so later changes to the environment are not seen. A
    // no_proxy of "intranet" adds ",intranet" to the three loopback names.
    static const std::string list = [] {
        std::string l = "localhost,127.0.0.1,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"})
            if (const char* v = std::getenv(name); v && *v) l += std::string(",") + v;
        return l;
    }();
    return list;
}

// What one request needs while curl works on it. curl keeps raw pointers to this object and into
// it (the write target, the error buffer, the post data), so it stays at one address behind a
// unique_ptr, and release() must run before it is destroyed.
struct Transfer {
    HttpRequestId id = 0;
    ScopeId scope = 0;
    Http::Done done;
    std::function<void(double, double)> onProgress;
    double reported = -1;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    std::string url;  // the address without its query
    std::string postData;
    char errorBuf[CURL_ERROR_SIZE] = {};
    // Set when the answer is known before curl is involved (a refused address).
    std::optional<HttpResponse> early;
};

// Keeps the body up to the request's limit; past it, curl ends the transfer.
size_t collect(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * n;
    // The body never grows past maxBody, so the subtraction cannot wrap, as a sum might. With a
    // limit of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
    if (bytes > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        // Taking fewer bytes than offered makes curl stop with a write error; tooLarge lets poll()
        // tell this case from others.
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

class Engine {
public:
    static Engine& get() {
        static Engine e;
        return e;
    }

    HttpRequestId send(HttpRequest req, Http::Done done) {
        hook_.ensure();
        revoker_.ensure();
        auto t = std::make_unique<Transfer>();
        t->id = nextId_++;
        t->scope = Scope::current();
        t->done = std::move(done);
        t->onProgress = std::move(req.onProgress);
        t->maxBody = req.maxBodyBytes;
        const std::string url = Http::fullUrl(req);
        t->url = req.url;  // the query may hold secrets: never logged
        const std::string scheme = Url::scheme(url);
        if (scheme != "http" && scheme != "https") {
            logError("HTTP request refused: '" + url + "' is not an http or https address");
            t->early = HttpResponse{false, 0, "", "unsupported address: " + url};
        } else if (!start(*t, req, url)) {
            t->early = HttpResponse{false, 0, "", "request could not be started: " + url};
        }
        HttpRequestId id = t->id;
        transfers_.emplace(id, std::move(t));
        return id;
    }

    // An id that is unknown or already answered is ignored. The done callback is dropped without
    // being called.
    void cancel(HttpRequestId id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        release(*it->second);
        transfers_.erase(it);
    }

    void cancelAll() {
        for (auto& [id, t] : transfers_) release(*t);
        transfers_.clear();
    }

    std::size_t pending() const { return transfers_.size(); }

private:
    Engine()
        : hook_(Loop::Phase::Network, [this] { poll(); }),
          revoker_([this](ScopeId s) { revoke(s); }) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Engine() {
        // The easy handles have to leave the multi handle before it is cleaned up.
        cancelAll();
        curl_multi_cleanup(multi_);
    }

    bool start(Transfer& t, const HttpRequest& req, const std::string& url) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        // curl copies string options such as this one, so the caller's string need not outlive the
        // call. The post data below is the exception.
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its timeouts, which would affect the whole process.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy().c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // A length declared past the limit ends the request before its body.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuf);
        // curl takes 0 as no time limit at all, so anything below 1 becomes 1 ms.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, req.timeoutMs));
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (req.method == HttpRequest::Method::Post) {
            // A body that is set, even an empty one, wins over the form fields.
            if (req.body) {
                t.postData = *req.body;
                t.headers =
                    curl_slist_append(t.headers, ("Content-Type: " + req.contentType).c_str());
            } else {
                t.postData = Url::buildQuery(req.form);
                t.headers =
                    curl_slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
            }
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl keeps this pointer without copying, so the text lives in the Transfer and must
            // not change while the request runs. The size is passed as well, so that a body with
            // zero bytes in it is sent whole.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postData.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.postData.size()));
            // No "Expect: 100-continue" round trip for small forms.
            t.headers = curl_slist_append(t.headers, "Expect:");
        }
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        // On failure the handle never joined the multi handle, so it is freed right here. The
        // nulled pointers leave release() nothing to free a second time.
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
            curl_easy_cleanup(e);
            t.easy = nullptr;
            return false;
        }
        return true;
    }

    // May run more than once on a transfer, since it nulls what it frees. The header list goes
    // last because the easy handle refers to it until its own cleanup.
    void release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    void revoke(ScopeId scope) {
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            if (it->second->scope == scope) {
                // Dropped without an answer, as in cancel(); erase() hands back the next element,
                // so the walk goes on.
                release(*it->second);
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void poll() {
        if (transfers_.empty()) return;
        std::vector<std::pair<HttpRequestId, HttpResponse>> finished;
        for (auto& [id, t] : transfers_)
            if (t->early) finished.emplace_back(id, *t->early);
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // Leads from curl's handle back to the Transfer that start() stored on it.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // The result is only gathered here. Removing the handle now would invalidate msg, so
            // release() waits for the delivery loop.
            HttpResponse r;
            if (msg->data.result == CURLE_OK) {
                long status = 0;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                r.ok = true;
                r.status = static_cast<int>(status);
                r.body = std::move(t->body);
            } else if (t->tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
                r.error = "the reply of " + t->url + " is larger than " +
                          std::to_string(t->maxBody) + " bytes";
                logError("HTTP: " + r.error);
            } else {
                // curl leaves the buffer empty for some failures; the general text for the code is
                // used then.
                r.error = t->errorBuf[0] ? t->errorBuf : curl_easy_strerror(msg->data.result);
            }
            finished.emplace_back(t->id, std::move(r));
        }
        // Runs while the finished transfers are still in the map, so their last byte count is
        // reported before their done callback.
        reportProgress();
        // Deliver after curl is done with its list: callbacks may send or cancel.
        for (auto& [id, response] : finished) {
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;  // cancelled by an earlier callback
            // Taken out of the map before the callback runs: pending() no longer counts it, and
            // cancelling its own id does nothing. The local pointer keeps the Transfer alive until
            // the callback has returned.
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);
            release(*t);
            if (!response.ok) trace("HTTP request failed: " + response.error);
            if (!t->done) continue;
            ScopeGuard guard(t->scope);
            // An exception stops here, so the other finished requests still get their answers.
            try {
                t->done(response);
            } catch (const std::exception& e) {
                logError(std::string("HTTP reply handler threw: ") + e.what());
            } catch (...) {
                logError("HTTP reply handler threw");
            }
        }
    }

    void reportProgress() {
        // Ids are gathered first because a callback may change the map, which could break a direct
        // walk over it.
        std::vector<HttpRequestId> ids;
        for (auto& [id, t] : transfers_)
            if (t->onProgress && t->easy) ids.push_back(id);
        for (HttpRequestId id : ids) {
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;  // cancelled by an earlier report
            Transfer& t = *it->second;
            curl_off_t got = 0, total = -1;
            curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            // Reports only when the count has moved: nothing at 0 bytes, and one report however
            // many polls see the same 5000.
            if (got == 0 || static_cast<double>(got) == t.reported) continue;
            t.reported = static_cast<double>(got);
            // Copied because the callback may cancel its own request, which destroys the Transfer
            // and the function stored in it.
            auto fn = t.onProgress;
            ScopeGuard guard(t.scope);
            try {
                // curl gives -1 for an unknown length; the callback sees 0.
                fn(static_cast<double>(got), total > 0 ? static_cast<double>(total) : 0.0);
            } catch (...) {
                logError("HTTP progress handler threw");
            }
        }
    }

    CURLM* multi_ = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Ids only rise, so a late cancel() does not hit a newer request.
    HttpRequestId nextId_ = 1;
    LoopHook hook_;
    LoopRevoker revoker_;
};

}  // namespace

std::string Http::fullUrl(const HttpRequest& request) {
    return Url::withQuery(request.url, request.query);
}

HttpRequestId Http::send(HttpRequest request, Done done) {
    return Engine::get().send(std::move(request), std::move(done));
}

void Http::cancel(HttpRequestId id) { Engine::get().cancel(id); }
void Http::cancelAll() { Engine::get().cancelAll(); }
std::size_t Http::pending() { return Engine::get().pending(); }

}  // namespace rt
