/*
 * Finds full scene pictures and thumbnail areas by position, and cuts areas out of pictures.
 * Lookups that find nothing return an empty result rather than failing.
 */
#include "engine/menu/ScenePictures.h"

#include <cmath>

#include "engine/core/DataXML.h"
#include "engine/core/Utility.h"
#include "engine/menu/MenuAssets.h"

namespace engine {

AssetList ScenePictures::list(const char* key) { return AssetLibrary::getDataArray(key); }

std::shared_ptr<rt::BitmapData> ScenePictures::at(const AssetList& list, double index) {
    // Written as !(index >= 0) so that NaN is refused too. With four entries, 3 passes while 4,
    // 2.5 and -1 do not, which makes the cast below exact.
    if (!list || !(index >= 0) || index != std::floor(index) || index >= double(list->size()))
        return nullptr;
    const rt::Value& entry = (*list)[std::size_t(index)];
    if (!entry.isText()) return nullptr;
    return MenuAssets::getBitmap(entry.toText());
}

std::optional<rt::Rectangle> ScenePictures::thumbArea(std::size_t index) {
    std::size_t n = 0;
    for (pugi::xml_node set : DataXML::xml().child(DataXML::ROOT).children("imageSet")) {
        // Sets without a thumbArea count as well, so the position always refers to the imageSet
        // itself.
        if (n++ != index) continue;
        pugi::xml_node area = set.child("thumbArea");
        if (!area) return std::nullopt;
        auto num = [&](const char* name) {
            return Utility::calculateValue(area.attribute(name).value());
        };
        return rt::Rectangle(num("x"), num("y"), num("width"), num("height"));
    }
    return std::nullopt;
}

std::shared_ptr<rt::BitmapData> ScenePictures::cut(const rt::BitmapData& source,
                                                   const rt::Rectangle& area, std::uint32_t fill,
                                                   bool transparent) {
    // Sizes lose their fraction: 120.7 by 80.2 gives 120 by 80, and a side below 1 gives no
    // picture.
    const int w = int(area.width), h = int(area.height);
    if (w <= 0 || h <= 0) return nullptr;
    auto out = rt::BitmapData::create(w, h, transparent, fill);
    out->copyPixels(source, rt::Rectangle(area.x, area.y, w, h), {0, 0});
    return out;
}

}  // namespace engine
