#pragma once
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace engine {

// One entry of the find list: an item's name, picture or silhouette, and
// its found mark.
class HiddenObjectDisplayItem : public rt::Sprite {
public:
    static constexpr const char* STYLE_TEXT = "text";
    static constexpr const char* STYLE_PICTURE = "picture";
    static constexpr const char* STYLE_SHAPE = "shape";
    static constexpr const char* CHECK_MARK = "images/menu/checkMark.png";
    static constexpr std::uint32_t STRIKE_COLOUR = 0xFF0000;
    static constexpr double BACK_ALPHA = 0.1;
    static constexpr double FOUND_PICTURE_ALPHA = 0.2;

    explicit HiddenObjectDisplayItem(pugi::xml_node record);
    static std::shared_ptr<HiddenObjectDisplayItem> create(pugi::xml_node record);

    void formatItemDisplay(const rt::TextFormat& format, double cellWidth, double cellHeight,
                           double margin, const std::string& style, bool drawBack = true);
    void markAsFound();

    // The asset key of the list picture for a record under the present modes.
    static std::string pictureKey(pugi::xml_node record);
    // Scaled to fit inside w x h with its proportions kept, centred in a
    // transparent bitmap of exactly that size; none for an empty source or box.
    // The scale never exceeds maxScale: a small source is then centred at
    // that scale instead of filling the box.
    static std::shared_ptr<rt::BitmapData> fitCentered(
        const rt::BitmapData& source, int w, int h,
        double maxScale = std::numeric_limits<double>::infinity());
    // Turned about its centre and cut to the pixels that are not fully
    // transparent; none when nothing is left.
    static std::shared_ptr<rt::BitmapData> turnAndCrop(const rt::BitmapData& source,
                                                       double degrees);

    pugi::xml_node myData;
    std::string correctWord;
    std::string itemStyle;
    rt::TextFormat myTextFormat;
    // Unmeasured entries sort as 0.
    double myTextWidth = 0;
    bool found = false;

    const std::shared_ptr<rt::TextField>& textField() const { return field_; }
    const std::shared_ptr<rt::Sprite>& baseLayer() const { return base_; }
    const std::shared_ptr<rt::Sprite>& overlay() const { return overlay_; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }
    const std::shared_ptr<rt::Bitmap>& checkMark() const { return check_; }
    const std::shared_ptr<rt::BitmapData>& listBitmap() const { return listBitmap_; }

private:
    std::shared_ptr<rt::Sprite> base_;
    std::shared_ptr<rt::Sprite> overlay_;
    std::shared_ptr<rt::TextField> field_;
    std::shared_ptr<rt::BitmapData> listBitmap_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::shared_ptr<rt::Bitmap> check_;
};

using HiddenObjectDisplayItemPtr = std::shared_ptr<HiddenObjectDisplayItem>;

}  // namespace engine
