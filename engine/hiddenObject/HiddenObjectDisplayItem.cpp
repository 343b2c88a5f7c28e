/*
 * Draws one entry of the list of objects to find, as a word, a picture or a black silhouette. The
 * constructor picks the word and bitmap from the record and the game modes, formatItemDisplay lays
 * them out for a cell, and markAsFound then strikes out the word or dims the picture and shows a
 * check mark. The last step uses the style, format and display objects left by the layout, so it
 * must follow it. Picture helpers scale, centre, turn and crop bitmaps and return null when there
 * is nothing to show, which leads to an empty entry.
 */
#include "engine/hiddenObject/HiddenObjectDisplayItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/ImageResize.h"
#include "runtime/display/Matrix.h"
#include "runtime/render/GlowFilter.h"

namespace engine {
namespace {

constexpr const char* CHALLENGE_MARK = "_";
constexpr double FIELD_EXTRA_HEIGHT = 6;
constexpr double SHAPE_GLOW_BLUR = 3;
// Scene pictures are drawn at their size in the scene; a list cell may show
// them at most this much bigger, so a small one in a big bonus cell stays sharp.
constexpr double LIST_MOST_ENLARGED = 2;

// A mode is on only when its variable holds exactly the true text; any other content counts as
// off.
bool modeOn(const char* name) { return GameState::getText(name) == GameState::TRUE_TEXT; }
bool challengeMode() { return modeOn("challengeMode"); }

// The name without its first character (UTF-8 aware).
std::string withoutFirstCharacter(const std::string& name) {
    // Needed because the scan below starts at index 1, and substr throws when the start lies past
    // the end.
    if (name.empty()) return name;
    // Skips the first byte and any continuation bytes of the form 10xxxxxx after it. A two-byte
    // letter followed by "a" moves i to 2 and leaves "a".
    std::size_t i = 1;
    while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) ++i;
    return name.substr(i);
}

}  // namespace

// Reads the modes once: in challenge mode "Lamp" is shown as "_amp", while correctWord keeps the
// full name for markAsFound.
HiddenObjectDisplayItem::HiddenObjectDisplayItem(pugi::xml_node record) : myData(record) {
    base_ = std::make_shared<rt::Sprite>();
    field_ = rt::TextField::create();
    field_->setEmbedFonts(true);
    field_->setSelectable(false);
    correctWord = record.attribute("name").value();
    field_->setText(challengeMode() ? CHALLENGE_MARK + withoutFirstCharacter(correctWord)
                                    : correctWord);
    listBitmap_ = AssetLibrary::getBitmap(pictureKey(record));
    overlay_ = std::make_shared<rt::Sprite>();
}

// Attaches base_ to the entry, which the constructor does not do, so entries should be made
// through this function to be visible.
std::shared_ptr<HiddenObjectDisplayItem> HiddenObjectDisplayItem::create(pugi::xml_node record) {
    auto entry = std::make_shared<HiddenObjectDisplayItem>(record);
    entry->addChild(entry->base_);
    return entry;
}

// Chooses which attribute names the picture. It starts with source, then lets original replace it
// in scramble mode, then displayBitmap in the alternate display mode. The last match wins, so a
// record that meets both conditions uses displayBitmap.
std::string HiddenObjectDisplayItem::pictureKey(pugi::xml_node record) {
    std::string key = record.attribute("source").value();
    auto flag = [&](const char* a) { return std::string(record.attribute(a).value()) == "true"; };
    if (flag("multiLocation") && modeOn("scrambleMode")) key = record.attribute("original").value();
    if (flag("customDisplay") && modeOn("showAlternateDisplayItems"))
        key = record.attribute("displayBitmap").value();
    return key;
}

namespace {

// Whole pixels of a cell side, from any size the data gives: never negative,
// never beyond what a picture may have.
int cellPixels(double side) {
    constexpr double MAX_SIDE = 8192;
    // Checked and clamped before the conversion, because turning NaN or a value too large for int
    // into an int is undefined. A side of 63.9 gives 63, and -4 gives 0, which fitCentered answers
    // with null.
    return std::isfinite(side) ? int(std::clamp(std::floor(side), 0.0, MAX_SIDE)) : 0;
}

}  // namespace

// Returns a w by h bitmap with the source centred in it, enlarged by at most maxScale. An empty
// source or cell gives null.
std::shared_ptr<rt::BitmapData> HiddenObjectDisplayItem::fitCentered(const rt::BitmapData& source,
                                                                     int w, int h,
                                                                     double maxScale) {
    if (w <= 0 || h <= 0 || source.width() <= 0 || source.height() <= 0) return nullptr;
    // The smaller of the two ratios keeps the whole picture inside the cell. A 20 by 10 source in
    // a 100 by 60 cell gives min(5, 6) = 5.
    const double fit = std::min(double(w) / source.width(), double(h) / source.height());
    if (fit <= maxScale) return rt::ImageResize::resize(source, w, h, rt::ResizeStyle::CENTER);
    // Reached when filling the cell would enlarge too much. With a limit of 2, the 20 by 10 source
    // becomes 40 by 20 and is placed at (30, 20) in the 100 by 60 cell. If scaling gives nothing,
    // the source is used at its own size.
    auto grown = maxScale == 1 ? nullptr : rt::ImageResize::scaled(source, maxScale, maxScale);
    const rt::BitmapData& shown = grown ? *grown : source;
    auto out = rt::BitmapData::create(w, h, true, 0x00000000);
    // The integer division keeps the offset on whole pixels, so the copy needs no resampling.
    out->copyPixels(shown, shown.rect(),
                    rt::Point{double((w - shown.width()) / 2), double((h - shown.height()) / 2)});
    return out;
}

// Turns the picture about its centre and cuts away the transparent border, so that fitCentered
// later scales the visible part only. Returns null for an empty or fully transparent picture.
std::shared_ptr<rt::BitmapData> HiddenObjectDisplayItem::turnAndCrop(const rt::BitmapData& source,
                                                                     double degrees) {
    if (source.width() <= 0 || source.height() <= 0) return nullptr;
    rt::Matrix m;
    // The centre moves to the origin first, because rotation turns about the origin.
    m.translate(-source.width() / 2.0, -source.height() / 2.0);
    m.rotate(degrees * std::numbers::pi / 180.0);
    rt::Rectangle turned = m.transformRect(source.rect());
    // Rounded up so the turned edges are not cut off, and at least 1 so the bitmap is never empty.
    int tw = std::max(1, int(std::ceil(turned.width)));
    int th = std::max(1, int(std::ceil(turned.height)));
    // Brings the turned bounds back to start at 0. A 40 by 20 picture turned by 90 degrees spans
    // from about (-10, -20), so it moves by 10 and 20.
    m.translate(-turned.x, -turned.y);
    auto drawn = rt::BitmapData::create(tw, th, true, 0x00000000);
    drawn->draw(source, m, nullptr, nullptr, true);
    rt::Rectangle used = drawn->opaqueBounds();
    if (used.isEmpty()) return nullptr;
    auto cropped = rt::BitmapData::create(int(used.width), int(used.height), true, 0x00000000);
    cropped->copyPixels(*drawn, used, rt::Point{0, 0});
    return cropped;
}

// Lays the entry out for a cell and may be called again for a new size or style. The margin is
// split evenly: a 100 by 40 cell with margin 10 puts base_ at (5, 5) with 90 by 30 inside.
void HiddenObjectDisplayItem::formatItemDisplay(const rt::TextFormat& format, double cellWidth,
                                                double cellHeight, double margin,
                                                const std::string& style, bool drawBack) {
    itemStyle = style;
    double innerW = cellWidth - margin;
    double innerH = cellHeight - margin;
    base_->setPosition(margin / 2, margin / 2);
    base_->graphics().clear();
    if (drawBack) {
        base_->graphics().beginFill(0x000000, BACK_ALPHA);
        base_->graphics().drawRect(0, 0, innerW, innerH);
        base_->graphics().endFill();
    }
    if (style == STYLE_TEXT) {
        // Clears the backing just drawn, so a word entry has none even when drawBack is set.
        base_->graphics().clear();
        // Kept because markAsFound has to apply the format again and reads its alignment.
        myTextFormat = format;
        field_->setFieldWidth(innerW);
        field_->setTextFormat(format);
        field_->setDefaultTextFormat(format);
        // Measured after width and format are set, since both affect how tall the text is.
        field_->setFieldHeight(field_->textHeight() + FIELD_EXTRA_HEIGHT);
        myTextWidth = field_->textWidth();
        base_->addChild(field_);
    } else if (style == STYLE_PICTURE || style == STYLE_SHAPE) {
        int w = cellPixels(innerW);
        int h = cellPixels(innerH);
        std::shared_ptr<rt::BitmapData> shown;
        if (listBitmap_) {
            if (challengeMode()) {
                // A new random angle is drawn on each layout, and only when there is a picture in
                // challenge mode; word entries use up no random number here.
                double angle = rt::Random::play().next() * 360.0;
                if (auto turned = turnAndCrop(*listBitmap_, angle))
                    shown = fitCentered(*turned, w, h, LIST_MOST_ENLARGED);
            } else {
                shown = fitCentered(*listBitmap_, w, h, LIST_MOST_ENLARGED);
            }
        }
        // A missing picture or an empty crop leaves an empty entry.
        if (picture_) base_->removeChild(picture_);
        picture_ = rt::Bitmap::create(shown, true);
        if (check_) base_->removeChild(check_);
        std::shared_ptr<rt::BitmapData> mark;
        if (auto checkBitmap = AssetLibrary::getBitmap(CHECK_MARK))
            mark = fitCentered(*checkBitmap, w, h);
        check_ = rt::Bitmap::create(mark, true);
        // Hidden until markAsFound shows it.
        check_->setVisible(false);
        if (style == STYLE_SHAPE) {
            // All colours black, the alpha kept: the silhouette.
            picture_->setColorTransform(rt::ColorTransform(0, 0, 0, 1));
            picture_->setFilters({std::make_shared<rt::GlowFilter>(0x000000, 1, SHAPE_GLOW_BLUR,
                                                                   SHAPE_GLOW_BLUR, 2)});
        }
        base_->addChild(picture_);
        base_->addChild(check_);
    }
    // Added last so that the strike line drawn by markAsFound lies above the word.
    base_->addChild(overlay_);
}

// Marks the entry as found in the style of its last layout. Clearing the overlay first keeps
// repeated calls from stacking lines.
void HiddenObjectDisplayItem::markAsFound() {
    found = true;
    overlay_->graphics().clear();
    if (itemStyle == STYLE_TEXT) {
        // Reveals the full word in place of the challenge form. The format is applied again to the
        // new text, and the width is measured only afterwards, so the line matches the full word.
        field_->setText(correctWord);
        field_->setTextFormat(myTextFormat);
        double h = field_->fieldHeight();
        double w = field_->fieldWidth();
        double t = field_->textWidth();
        std::string align = myTextFormat.align.value_or(rt::TextFormatAlign::LEFT);
        auto& g = overlay_->graphics();
        g.beginFill(STRIKE_COLOUR, 1);
        // The line follows the alignment at half the field's height. For a field 100 wide and 20
        // high with text 40 wide, right alignment draws from x = 56 to 98, centre from 30 to 70,
        // and left from 0 to 44, all starting at y = 9.
        if (align == rt::TextFormatAlign::RIGHT)
            g.drawRect(w - t - 4, h / 2 - 1, t + 2, 1);
        else if (align == rt::TextFormatAlign::CENTER)
            g.drawRect((w - t) / 2, h / 2 - 1, t, 2);
        else
            g.drawRect(0, h / 2 - 1, t + 4, 2);
        g.endFill();
    } else if (itemStyle == STYLE_PICTURE || itemStyle == STYLE_SHAPE) {
        if (picture_) picture_->setAlpha(FOUND_PICTURE_ALPHA);
        if (check_) check_->setVisible(true);
    }
}

}  // namespace engine
