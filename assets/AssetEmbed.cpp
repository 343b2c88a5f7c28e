/*
 * Recognises the asset-pack roots by their type name and copies such a pack's entries into two
 * parallel lists, keys and typed bytes, where one index names the same asset in both.
 */
#include "assets/AssetEmbed.h"

#include <charconv>

namespace assets {

bool AssetEmbed::isAssetPackRoot(const std::string& rootType) {
    if (rootType == AUDIO_EMBED || rootType == MENU_EMBED) return true;
    const std::string prefix = SCENE_EMBED_PREFIX;
    // A bare prefix is refused here too, which leaves at least one character to read through first
    // below.
    if (rootType.size() <= prefix.size() || rootType.compare(0, prefix.size(), prefix) != 0)
        return false;
    const char* first = rootType.data() + prefix.size();
    const char* last = rootType.data() + rootType.size();
    // Exactly the decimal index: no sign, no leading zero.
    if (*first == '0' && last - first > 1) return false;
    int n = -1;
    auto [end, ec] = std::from_chars(first, last, n);
    // AssetEmbed14 passes and AssetEmbed15 fails the range; AssetEmbed1x fails because parsing
    // stops before last.
    return ec == std::errc() && end == last && n >= 0 && n < SCENE_PACKS;
}

std::optional<AssetEmbed> AssetEmbed::fromPack(const rt::Pack& pack) {
    if (!isAssetPackRoot(pack.rootType())) return std::nullopt;
    AssetEmbed root(pack.rootType());
    for (const auto& entry : pack.entries())
        root.registerClass(entry.key, {entry.kind, std::make_shared<const rt::Bytes>(entry.bytes)});
    return root;
}

void AssetEmbed::registerClass(std::string assetName, AssetType assetData) {
    assetNameArray.push_back(std::move(assetName));
    assetDataArray.push_back(std::move(assetData));
}

}  // namespace assets
