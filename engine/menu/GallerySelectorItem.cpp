/*
 * Cuts a thumbnail from each scene picture and lays the first of them out in one row, centred when
 * there is room. The order in create() matters: the sizes give maxSceneHeight_,
 * fillSceneThumbArray() scales to that height, and positionThumbs() needs the filled array.
 */
#include "engine/menu/GallerySelectorItem.h"

#include "engine/menu/ScenePictures.h"
#include "runtime/display/ImageResize.h"

namespace engine {

void GallerySelectorItem::create() {
    MenuItemBase::create();
    width_ = attrNumber("width", 1000);
    height_ = attrNumber("height", 650);
    hCount_ = attrNumber("hCount", 7);
    vCount_ = attrNumber("vCount", 4);
    hMargin_ = attrNumber("hMargin", 10);
    vMargin_ = attrNumber("vMargin", 10);
    if (auto color = attr("backgroundColor")) backgroundColor_ = colorOf(*color);
    thumbLayer_ = std::make_shared<rt::Sprite>();
    addChild(thumbLayer_);
    // Counts a margin above, below and between the rows: height 650 with 4 rows and margins of 10
    // leaves 600, so 150 for each row.
    const double availableHeight = height_ - vMargin_ * (vCount_ + 1);
    maxSceneHeight_ = availableHeight / vCount_;
    images_ = ScenePictures::list();
    count_ = ScenePictures::count(images_);
    fillSceneThumbArray();
    positionThumbs();
}

void GallerySelectorItem::fillSceneThumbArray() {
    for (std::size_t i = 0; i < count_; ++i) {
        ImageSelectorThumbPtr thumb;
        auto picture = ScenePictures::at(images_, double(i));
        auto area = ScenePictures::thumbArea(i);
        if (picture && area) {
            if (auto part = ScenePictures::cut(*picture, *area, 0xFFFFFFFF)) {
                auto fitted =
                    rt::ImageResize::resize(*part, int(MAX_THUMB_WIDTH), int(maxSceneHeight_));
                if (fitted)
                    thumb = ImageSelectorThumb::create(fitted, GALLERY_VAR, std::to_string(i));
            }
        }
        // Pushed even when empty, so that a position in thumbs_ stays equal to the scene index.
        thumbs_.push_back(thumb);
    }
}

void GallerySelectorItem::positionThumbs() {
    double x = hMargin_;
    // The limit counts indexes: an empty entry uses up one of the hCount_ places but takes no
    // width.
    for (int c = 0; c < hCount_ && c < int(thumbs_.size()); ++c) {
        const ImageSelectorThumbPtr& thumb = thumbs_[std::size_t(c)];
        if (!thumb) continue;
        thumb->setX(x);
        thumb->setY(vMargin_);
        x += thumb->width() + hMargin_;
        thumbLayer_->addChild(thumb);
    }
    // x already includes the right margin: two thumbnails 100 wide with margins of 10 end at 230,
    // and a width of 1000 then shifts the layer by 385. A row that fills the width stays at 0 and
    // gets no background.
    if (x < width_) {
        if (backgroundColor_) {
            auto& g = thumbLayer_->graphics();
            g.clear();
            g.beginFill(*backgroundColor_);
            g.drawRect(0, 0, x, height_);
            g.endFill();
        }
        thumbLayer_->setX((width_ - x) / 2);
    }
}

void GallerySelectorItem::checkStates() {
    for (const auto& thumb : thumbs_)
        if (thumb) thumb->update();
    MenuItemBase::checkStates();
}

void GallerySelectorItem::dispose() {
    for (const auto& thumb : thumbs_)
        if (thumb) thumb->dispose();
    MenuItemBase::dispose();
}

}  // namespace engine
