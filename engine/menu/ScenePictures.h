#pragma once
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/core/AssetLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Rectangle.h"

namespace engine {

// The full scene pictures that selectors, galleries and the viewer work
// from: a data list of the asset library whose entries are the keys of
// registered pictures, and the thumbnail areas of the document's
// imageSet sections, taken by position.
class ScenePictures {
public:
    static constexpr const char* IMAGES = "images";
    static constexpr const char* SCENES = "scenes";

    // None when the list is not registered.
    static AssetList list(const char* key = IMAGES);
    static std::size_t count(const AssetList& list) { return list ? list->size() : 0; }
    // Entry i as a picture; none when out of range or not a known picture.
    static std::shared_ptr<rt::BitmapData> at(const AssetList& list, double index);
    // The thumbArea of the i-th imageSet, when there is one.
    static std::optional<rt::Rectangle> thumbArea(std::size_t index);
    // A picture of the area's size, filled first, with the source's pixels
    // from the area copied in (what lies outside the source keeps the fill).
    static std::shared_ptr<rt::BitmapData> cut(const rt::BitmapData& source,
                                               const rt::Rectangle& area, std::uint32_t fill,
                                               bool transparent = false);
};

}  // namespace engine
