/*
 * Carries what the kinds of download share: progress reports become the game variable
 * assetDownloadPercent, and the end is told through onFinish. A kind's download() passes
 * progressReports() to fetch and calls finish from the answer.
 */
#include "engine/core/AssetDownload.h"

#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/net/Fetch.h"

namespace engine {

void AssetDownload::progress(double loaded, double total) {
    if (!(total > 0)) return;
    double fraction = loaded / total;
    // 50 of 200 bytes sets 0.25, but 200 of 200 sets nothing: the 1 is left to the kind, once its
    // bytes are decoded.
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
    rt::Fetch::get(address, std::move(done), std::move(onProgress));
}

void AssetDownload::finish(bool ok) {
    error = !ok;
    // The callback may drop the queue's reference to this object, so this one holds it until the
    // call returns.
    auto keep = shared_from_this();
    if (onFinish) {
        auto call = std::move(onFinish);
        onFinish = nullptr;
        call(*this);
    }
}

}  // namespace engine
