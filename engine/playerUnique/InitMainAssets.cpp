/*
 * Takes the coin clips and the advert from the pack embedded in the module into the asset library,
 * then registers two lists by name. Each item goes from its pack entry through makeInstance to
 * registerByKind, and one that fails is passed over while the rest still go in.
 */
#include "engine/playerUnique/InitMainAssets.h"

#include "assets/EmbeddedAssets.h"
#include "runtime/core/Log.h"

namespace engine {

InitMainAssets::InitMainAssets() {
    using assets::EmbeddedAssets;
    const rt::Pack& embedded = EmbeddedAssets::pack();
    struct Item {
        const char* embeddedKey;
        std::string key;
    };
    // The clips are separate modules by nature, so their keys carry the module extension.
    const Item items[] = {
        {EmbeddedAssets::COIN_CLIP,
         std::string(EmbeddedAssets::COIN_CLIP) + AssetLibrary::PACK_EXTENSION},
        {EmbeddedAssets::COIN_CLIP_2,
         std::string(EmbeddedAssets::COIN_CLIP_2) + AssetLibrary::PACK_EXTENSION},
        {EmbeddedAssets::ADVERT, EmbeddedAssets::ADVERT},
    };
    for (const Item& item : items) {
        const rt::PackEntry* entry = embedded.find(item.embeddedKey);
        if (!entry) {
            rt::logError(std::string("embedded asset missing: ") + item.embeddedKey);
            continue;
        }
        // The instance gets its own copy of the entry's bytes, in shared ownership, and so does
        // not depend on the pack's storage.
        if (auto instance = AssetLibrary::makeInstance(
                item.key, entry->kind, std::make_shared<const rt::Bytes>(entry->bytes)))
            AssetLibrary::registerByKind(item.key, *instance);
    }
    AssetLibrary::registerDataArray(IMAGES, imageArray);
    AssetLibrary::registerDataArray(DIFFERENCES, differenceArray);
}

}  // namespace engine
