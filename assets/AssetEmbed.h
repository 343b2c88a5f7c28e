#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/module/Pack.h"

namespace assets {

// One asset type of a pack: each new instance is made afresh from these
// bytes, so two keys sharing one picture get two objects with equal pixels.
struct AssetType {
    rt::AssetKind kind = rt::AssetKind::Data;
    std::shared_ptr<const rt::Bytes> bytes;
};

// The root object of a loaded asset pack as the library sees it: the keys
// and the asset types, index for index. Packs are data; only roots of the
// game's asset-pack types expose the two lists.
class AssetEmbed {
public:
    static constexpr const char* AUDIO_EMBED = "AudioEmbed";
    static constexpr const char* MENU_EMBED = "MenuEmbed";
    static constexpr const char* SCENE_EMBED_PREFIX = "AssetEmbed";
    static constexpr int SCENE_PACKS = 15;

    // "AudioEmbed", "MenuEmbed", "AssetEmbed0" to "AssetEmbed14".
    static bool isAssetPackRoot(const std::string& rootType);

    // Nothing when the pack's root has no asset lists.
    static std::optional<AssetEmbed> fromPack(const rt::Pack& pack);

    explicit AssetEmbed(std::string rootType) : rootType_(std::move(rootType)) {}

    void registerClass(std::string assetName, AssetType assetData);

    const std::string& rootType() const { return rootType_; }
    std::vector<std::string> assetNameArray;
    std::vector<AssetType> assetDataArray;

private:
    std::string rootType_;
};

}  // namespace assets
