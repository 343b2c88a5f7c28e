#include "engine/core/AssetDownload.h"

#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/net/Http.h"

namespace engine {
namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void AssetDownload::progress(double loaded, double total) {
    if (!(total > 0)) return;
    double fraction = loaded / total;
    if (fraction < 1) {
        GameState::setVar("assetDownloadPercent", rt::Value(fraction));
        AssetLibrary::updateDownloadedPercent();
    }
}

AssetDownload::Progress AssetDownload::progressReports() {
    std::weak_ptr<AssetDownload> weak = weak_from_this();
    return [weak](double loaded, double total) {
        if (auto self = weak.lock()) self->progress(loaded, total);
    };
}

void AssetDownload::fetch(const std::string& address, Fetched done, Progress onProgress) {
    if (startsWith(address, "http://") || startsWith(address, "https://")) {
        rt::HttpRequest request;
        request.url = address;
        request.onProgress = std::move(onProgress);
        rt::Http::send(std::move(request), [done](const rt::HttpResponse& r) {
            if (!r.ok) return done(std::nullopt, r.error);
            if (r.status < 200 || r.status >= 300)
                return done(std::nullopt, "HTTP status " + std::to_string(r.status));
            done(rt::Bytes(r.body.begin(), r.body.end()), "");
        });
        return;
    }
    if (address.find("://") != std::string::npos || !rt::Files::isSafeName(address)) {
        rt::Loop::instance().later([done] { done(std::nullopt, "refused address"); });
        return;
    }
    rt::Files::readAsync(rt::Files::Dir::Application, address,
                         [done](std::optional<rt::Bytes> bytes, const std::string& why) {
                             done(std::move(bytes), why);
                         });
}

void AssetDownload::finish(bool ok) {
    error = !ok;
    auto keep = shared_from_this();
    if (onFinish) {
        auto call = std::move(onFinish);
        onFinish = nullptr;
        call(*this);
    }
}

}  // namespace engine
