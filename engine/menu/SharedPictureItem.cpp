/*
 * Builds a button's picture for its box in the way picked by a style number from 0 to 5. create
 * reads the style, the source and the box and hands them to framedPicture, which has two tables:
 * one for pictures with a ratio between 1.31 and 1.35, made mostly of 80 % cut-outs, and one for
 * the rest, made of whole-picture resizes and bands in the box's ratio. Both static methods work
 * from their arguments alone; create is the part that touches game state and the display.
 */
#include "engine/menu/SharedPictureItem.h"

#include <cmath>

#include "engine/GameState.h"
#include "engine/menu/MenuAssets.h"
#include "engine/menu/ScenePictures.h"
#include "runtime/core/Log.h"
#include "runtime/display/ImageResize.h"

namespace engine {
namespace {

using rt::ImageResize;
namespace Style = rt::ResizeStyle;

// An area of the picture on a transparent ground, resized to the box.
std::shared_ptr<rt::BitmapData> snapshot(const rt::BitmapData& picture, const rt::Rectangle& area,
                                         int w, int h) {
    auto part = ScenePictures::cut(picture, area, 0x00000000, true);
    return part ? ImageResize::resize(*part, w, h, Style::STRETCH) : nullptr;
}

enum class Across { Centre, Left, Right };
enum class Down { Centre, Top, Bottom };

// The 80 % cut-out at the named place, stretched to the box.
std::shared_ptr<rt::BitmapData> cutOut(const rt::BitmapData& picture, Across across, Down down,
                                       int w, int h) {
    // Sizes are cut to whole pixels: 1024 by 768 gives 819 by 614. Centred, that area starts at x
    // 102.5; at the right it starts at 205 and ends on the picture's edge.
    const int cw = int(picture.width() * SharedPictureItem::CUT_OUT);
    const int ch = int(picture.height() * SharedPictureItem::CUT_OUT);
    const double x = across == Across::Left    ? 0
                     : across == Across::Right ? picture.width() - cw
                                               : (picture.width() - cw) / 2.0;
    const double y = down == Down::Top      ? 0
                     : down == Down::Bottom ? picture.height() - ch
                                            : (picture.height() - ch) / 2.0;
    auto part = ScenePictures::cut(picture, rt::Rectangle(x, y, cw, ch), 0xFFFFFFFF);
    return part ? ImageResize::resize(*part, w, h, Style::STRETCH) : nullptr;
}

// A box of one colour with the picture fitted and centred on it.
std::shared_ptr<rt::BitmapData> onGround(const rt::BitmapData& picture, int w, int h) {
    return ImageResize::resize(picture, w, h, Style::CENTER);
}

}  // namespace

bool SharedPictureItem::alternateFraming(const rt::BitmapData& picture) {
    if (picture.height() <= 0) return false;
    // The cast makes this a floating-point division: 1024 by 768 gives 1.333 and passes. Both
    // limits are exclusive.
    const double rp = double(picture.width()) / picture.height();
    return rp > ALTERNATE_LOW && rp < ALTERNATE_HIGH;
}

std::shared_ptr<rt::BitmapData> SharedPictureItem::framedPicture(const rt::BitmapData& picture,
                                                                 double width, double height,
                                                                 double style) {
    // The negated range also turns away NaN, for which both comparisons are false. A fraction such
    // as 2.5 fails the floor test, so the cast to int below loses nothing.
    if (!(style >= 0 && style <= 5) || style != std::floor(style)) return nullptr;
    // The limit is 1 and not 0 because the cast below would turn a width of 0.5 into 0.
    if (!(width >= 1 && height >= 1) || picture.width() <= 0 || picture.height() <= 0)
        return nullptr;
    const int w = int(width), h = int(height);
    const int s = int(style);
    if (alternateFraming(picture)) {
        switch (s) {
            case 0:
                return ImageResize::resize(picture, w, h, Style::STRETCH);
            case 1:
                return cutOut(picture, Across::Centre, Down::Centre, w, h);
            case 2:
                return cutOut(picture, Across::Centre, Down::Top, w, h);
            case 3:
                return cutOut(picture, Across::Centre, Down::Bottom, w, h);
            case 4:
                return cutOut(picture, Across::Left, Down::Centre, w, h);
            // Only style 5 can get here, as the range was checked at the top.
            default:
                return cutOut(picture, Across::Right, Down::Centre, w, h);
        }
    }
    const double pw = picture.width(), ph = picture.height();
    const double rb = width / height, rp = pw / ph;
    rt::Rectangle band1, band2;
    // The bands span the picture one way and take the box's ratio, to the nearest pixel, the other
    // way. An 800 by 400 picture in a 300 by 300 box has rb 1 and rp 2, so wb is 400: band1 is the
    // left half and band2 starts at x 400.
    if (rb > rp) {
        const double hb = std::round(pw / rb);
        band1 = {0, 0, pw, hb};
        band2 = {0, ph - hb, pw, hb};
    } else {
        const double wb = std::round(ph * rb);
        band1 = {0, 0, wb, ph};
        band2 = {pw - wb, 0, wb, ph};
    }
    switch (s) {
        // Both styles give the same bitmap; create sets them apart by the colour it draws, white
        // for 0 and black for 1.
        case 0:
        case 1:
            return onGround(picture, w, h);
        case 2:
            return ImageResize::resize(picture, w, h, Style::STRETCH);
        case 3:
            return snapshot(picture, band1, w, h);
        case 4:
            return ImageResize::resize(picture, w, h, Style::CROP);
        default:
            return snapshot(picture, band2, w, h);
    }
}

void SharedPictureItem::create() {
    CustomButton::create();
    rt::trace(TRACE);
    const double style = GameState::getNumber(CROP_STYLE_VAR);
    auto picture = MenuAssets::getBitmap(attr("source").value_or(""));
    if (!picture) return;
    const double w = attrNumber("width", 0), h = attrNumber("height", 0);
    auto framed = framedPicture(*picture, w, h, style);
    // A missing picture or a refused style leaves the button without a picture, and shown_ stays
    // null.
    if (!framed) return;
    if ((style == 0 || style == 1) && !alternateFraming(*picture)) {
        graphics().beginFill(style == 0 ? 0xFFFFFF : 0x000000);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
    }
    shown_ = rt::Bitmap::create(framed, true);
    addChild(shown_);
}

}  // namespace engine
