/*
 * Builds a grid of scene thumbnails from the registered scene pictures. create reads the layout,
 * works out the cell size, makes one thumbnail per scene and then places them row by row. The
 * order matters: generated pictures are sized from the cell, and a thumbnail can be scaled only
 * after it has received its picture.
 */
#include "engine/menu/SceneSelectorItem.h"

#include <cmath>

#include "engine/menu/MenuAssets.h"
#include "engine/menu/ScenePictures.h"
#include "runtime/core/Log.h"
#include "runtime/display/ImageResize.h"

namespace engine {

void SceneSelectorItem::create() {
    MenuItemBase::create();
    width_ = attrNumber("width", 1000);
    height_ = attrNumber("height", 650);
    hCount_ = attrNumber("hCount", 7);
    vCount_ = attrNumber("vCount", 4);
    hMargin_ = attrNumber("hMargin", 10);
    vMargin_ = attrNumber("vMargin", 10);
    computeSizes();
    images_ = ScenePictures::list();
    totalScenes_ = sceneCount();
    fillSceneThumbArray();
    positionThumbs();
}

double SceneSelectorItem::sceneCount() const { return double(ScenePictures::count(images_)); }

void SceneSelectorItem::computeSizes() {
    // There is one gap fewer than there are cells. With the defaults, 1000 - 10 * 6 = 940 over 7
    // columns gives about 134.3, and 650 - 10 * 3 = 620 over 4 rows gives 155.
    const double availableWidth = width_ - hMargin_ * (hCount_ - 1);
    const double availableHeight = height_ - vMargin_ * (vCount_ - 1);
    maxSceneWidth_ = availableWidth / hCount_;
    maxSceneHeight_ = availableHeight / vCount_;
}

void SceneSelectorItem::fillSceneThumbArray() {
    // An unset or odd count builds nothing rather than looping on it.
    if (!(totalScenes_ > 0)) return;
    for (int i = 0; i < totalScenes_; ++i) {
        auto thumb = SceneThumb::create(i);
        thumb->receiveBitmapData(thumbPicture(i));
        sceneThumbArray_.push_back(thumb);
    }
}

void SceneSelectorItem::positionThumbs() {
    computeSizes();
    for (int r = 0; r < vCount_; ++r) {
        for (int c = 0; c < hCount_; ++c) {
            // Cells fill row by row: with 7 columns, row 1 and column 2 show thumbnail 9.
            // Thumbnails past the last cell stay in the array but are not added to the display.
            const double index = r * hCount_ + c;
            if (!(index < totalScenes_) || index >= double(sceneThumbArray_.size())) continue;
            const SceneThumbPtr& thumb = sceneThumbArray_[std::size_t(index)];
            thumb->constrain(maxSceneWidth_, maxSceneHeight_);
            thumb->setX(c * (maxSceneWidth_ + hMargin_));
            thumb->setY(r * (maxSceneHeight_ + vMargin_));
            addChild(thumb);
        }
    }
}

// Ids are compared as text, so "03" does not match 3. The empty node returned for no match can
// still be read: its attributes give empty text.
pugi::xml_node SceneSelectorItem::cropOffset(int index) const {
    const std::string id = std::to_string(index);
    for (pugi::xml_node offset : myData_.children("cropOffset"))
        if (id == offset.attribute("id").value()) return offset;
    return {};
}

std::shared_ptr<rt::BitmapData> SceneSelectorItem::portraitStrip(const rt::BitmapData& full,
                                                                 int index) const {
    const double w = full.width();
    // The strip is a quarter of the picture wide and starts one quarter in. At width 1600 that is
    // x = 400; a percent of 0.25 adds 0.25 * 0.75 * 1600 = 300, so the strip covers 700 to 1100.
    double x = w / 4;
    if (pugi::xml_attribute percent = cropOffset(index).attribute("percent"))
        x += rt::parseNumber(percent.value()) * 0.75 * w;
    auto strip = ScenePictures::cut(full, rt::Rectangle(x, 0, w / 4, full.height()), 0xFFFFFFFF);
    if (!strip) return nullptr;
    return rt::ImageResize::resize(*strip, fitWidth(), fitHeight());
}

void SceneSelectorItem::registerGenerated(int index,
                                          const std::shared_ptr<rt::BitmapData>& picture) {
    const std::string key = std::string(GENERATED_KEY) + std::to_string(index);
    if (picture) AssetLibrary::registerBitmap(key, picture);
}

// Tries the sources in order: a ready thumbnail, the document's thumbArea, the full image or its
// portrait strip, then the centre half. A ready thumbnail is returned as it is and not registered
// again under the generated key.
std::shared_ptr<rt::BitmapData> SceneSelectorItem::thumbPicture(int i) {
    const std::string n = std::to_string(i);
    if (auto ready = MenuAssets::getBitmap(READY_PREFIX + n + READY_SUFFIX)) return ready;
    auto full = ScenePictures::at(images_, i);
    if (!full) return nullptr;
    auto fitted = rt::ImageResize::resize(*full, fitWidth(), fitHeight());
    std::shared_ptr<rt::BitmapData> thumb;
    pugi::xml_node offset = cropOffset(i);
    if (auto area = ScenePictures::thumbArea(std::size_t(i))) {
        rt::trace(std::string(THUMB_AREA_TRACE) + rt::numberToText(area->width));
        // The area is in the full picture's own pixels, so it is cut from full and not from the
        // fitted copy.
        thumb = ScenePictures::cut(*full, *area, 0xFF000000);
    } else if (attrIs("useFullImage", TRUE_TEXT)) {
        thumb = std::string(PORTRAIT) == offset.attribute("mode").value() ? portraitStrip(*full, i)
                                                                          : fitted;
    } else if (fitted) {
        // The centre half across the longer side, shifted by the offset's percent.
        const double fw = fitted->width(), fh = fitted->height();
        const double percent = rt::parseNumber(offset.attribute("percent").value());
        const double p = std::isnan(percent) ? 0 : percent;
        // For a fitted picture 268 by 150, percent 0 takes x from 67 to 201, and 0.5 shifts that
        // by 67 to the right edge. Beyond -0.5 to 0.5 the area leaves the picture and the black
        // fill shows. Square pictures are cut along their height.
        const rt::Rectangle area = fw > fh ? rt::Rectangle(fw / 4 + p * (fw / 2), 0, fw / 2, fh)
                                           : rt::Rectangle(0, fh / 4 + p * (fh / 2), fw, fh / 2);
        thumb = ScenePictures::cut(*fitted, area, 0xFF000000);
    }
    registerGenerated(i, thumb);
    return thumb;
}

void SceneSelectorItem::dispose() {
    while (!sceneThumbArray_.empty()) {
        // Stops each thumbnail's frame listener and ends its hold as the emulator's active button
        // before the grid lets go of it.
        sceneThumbArray_.back()->dispose();
        sceneThumbArray_.pop_back();
    }
    MenuItemBase::dispose();
}

}  // namespace engine
