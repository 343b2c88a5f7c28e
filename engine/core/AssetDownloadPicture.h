#pragma once
#include "engine/core/AssetDownload.h"

namespace engine {

// A picture, registered as its bitmap. Only decodable pictures count:
// anything else fails the download.
class AssetDownloadPicture : public AssetDownload {
public:
    using AssetDownload::AssetDownload;
    bool complete = false;
    void download() override;
};

}  // namespace engine
