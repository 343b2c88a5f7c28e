/*
 * Shows one picture from the scene picture list, scaled to its box and centred there. create reads
 * the box size and evaluates the index expression held in the id attribute; checkStates evaluates
 * it again and redraws only when the result has changed. shownIndex_ links the two: showPicture
 * takes no argument and reads it, so it must be set before the call.
 */
#include "engine/menu/SceneViewItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utility.h"
#include "engine/menu/ScenePictures.h"

namespace engine {

double SceneViewItem::evaluateIndex() const {
    return Utility::calculateValue(attr("id").value_or(""));
}

void SceneViewItem::create() {
    mode_ = attr("mode").value_or(MODE_ORIGINAL_IMAGE);
    boxWidth_ = attrNumber("width", 1000);
    boxHeight_ = attrNumber("height", 650);
    index_ = evaluateIndex();
    shownIndex_ = index_;
    MenuItemBase::create();
    pictureLayer_ = std::make_shared<rt::Sprite>();
    addChild(pictureLayer_);
    // Other modes take their pictures from captures this game never makes.
    if (mode_ == MODE_ORIGINAL_IMAGE) showPicture();
    if (!attrIs("contrainImageWithinBounds", FALSE_TEXT)) fit();
}

void SceneViewItem::showPicture() {
    if (!pictureLayer_) return;
    bitmapData_ = ScenePictures::at(ScenePictures::list(), shownIndex_);
    auto& g = pictureLayer_->graphics();
    g.clear();
    // The old drawing is already cleared here, so an index without a picture leaves the layer
    // empty.
    if (!bitmapData_) return;
    g.beginBitmapFill(bitmapData_, rt::Matrix(), false, true);
    g.drawRect(0, 0, bitmapData_->width(), bitmapData_->height());
    g.endFill();
    if (!attrIs("contrainImageWithinBounds", FALSE_TEXT)) fit();
}

void SceneViewItem::fit() {
    if (!pictureLayer_ || !bitmapData_ || bitmapData_->width() <= 0 || bitmapData_->height() <= 0)
        return;
    const double pw = bitmapData_->width(), ph = bitmapData_->height();
    // The smaller ratio wins, so neither side overflows: 2000 by 650 in a 1000 by 650 box gives
    // min(0.5, 1) = 0.5, drawn 1000 by 325 at y 162.5.
    const double scale = std::min(boxWidth_ / pw, boxHeight_ / ph);
    pictureLayer_->setScaleX(scale);
    pictureLayer_->setScaleY(scale);
    pictureLayer_->setX((boxWidth_ - pw * scale) / 2);
    pictureLayer_->setY((boxHeight_ - ph * scale) / 2);
}

void SceneViewItem::checkStates() {
    if (attrIs("skipUpdate", TRUE_TEXT)) return;
    const double now = evaluateIndex();
    // NaN never equals itself; without the second test an index that stays NaN would redraw at
    // each check.
    const bool same = now == shownIndex_ || (std::isnan(now) && std::isnan(shownIndex_));
    if (!same) {
        shownIndex_ = now;
        showPicture();
    }
    MenuItemBase::checkStates();
}

}  // namespace engine
