#pragma once
#include "engine/core/AssetDownload.h"

namespace engine {

// A sound, fetched at a fresh address each time so no cached copy is used.
class AssetDownloadSound : public AssetDownload {
public:
    using AssetDownload::AssetDownload;
    bool complete = false;
    void download() override;
};

}  // namespace engine
