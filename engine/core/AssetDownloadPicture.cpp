/*
 * Fetches a picture, decodes it and registers the bitmap under the download's name, ending in
 * finish whether that worked or not.
 */
#include "engine/core/AssetDownloadPicture.h"

#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"

namespace engine {

void AssetDownloadPicture::download() {
    // The request holds no ownership: if the download is gone when the answer comes, the answer is
    // dropped.
    std::weak_ptr<AssetDownload> weak = shared_from_this();
    fetch(
        url,
        [weak](std::optional<rt::Bytes> bytes, const std::string& why) {
            auto self = std::static_pointer_cast<AssetDownloadPicture>(weak.lock());
            if (!self) return;
            std::shared_ptr<rt::BitmapData> picture;
            if (bytes) picture = rt::BitmapData::decode(bytes->data(), bytes->size(), self->url);
            if (!picture) {
                rt::logWarn("picture download " + self->url +
                            " failed: " + (bytes ? std::string("not a picture") : why));
                self->finish(false);
                return;
            }
            // Must come before finish: the callback there computes the queue's percentage from
            // this variable.
            GameState::setVar("assetDownloadPercent", rt::Value(1.0));
            self->complete = true;
            // A taken key keeps its first asset, and the download still ends as a success.
            AssetLibrary::registerAsset(self->name, picture);
            self->finish(true);
        },
        progressReports());
}

}  // namespace engine
