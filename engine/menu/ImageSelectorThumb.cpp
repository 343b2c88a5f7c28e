/*
 * Shows a picture under a black cover whose opacity marks it as chosen or hovered, and ties that
 * choice to a game variable. A click writes the thumbnail's value to the variable; update()
 * compares the two, so a thumbnail drops its mark once the variable holds another value, and takes
 * it when the variable is set elsewhere.
 */
#include "engine/menu/ImageSelectorThumb.h"

#include "engine/GameState.h"
#include "engine/menu/MenuItemBase.h"
#include "runtime/core/Log.h"

namespace engine {

// Leaves bitmap_ and cover_ unset; create() adds them, and setOn() needs the cover.
ImageSelectorThumb::ImageSelectorThumb(std::shared_ptr<rt::BitmapData> picture, std::string varName,
                                       std::string value)
    : varName_(std::move(varName)), value_(std::move(value)), picture_(std::move(picture)) {}

std::shared_ptr<ImageSelectorThumb> ImageSelectorThumb::create(
    std::shared_ptr<rt::BitmapData> picture, std::string varName, std::string value) {
    auto thumb = std::make_shared<ImageSelectorThumb>(std::move(picture), std::move(varName),
                                                      std::move(value));
    // The listeners capture a plain pointer because a shared one, held by the thumbnail's own
    // listeners, would keep it alive forever.
    ImageSelectorThumb* self = thumb.get();
    self->bitmap_ = rt::Bitmap::create(self->picture_, true);
    self->addChild(self->bitmap_);
    self->cover_ = std::make_shared<rt::Shape>();
    self->addChild(self->cover_);
    self->setButtonMode(true);
    self->setUseHandCursor(true);
    self->addEventListener(rt::EventType::CLICK, [self](rt::Event&) {
        if (!self->disposed_) self->select();
    });
    self->addEventListener(rt::EventType::ROLL_OVER, [self](rt::Event&) {
        if (!self->disposed_) self->mouseOver();
    });
    self->addEventListener(rt::EventType::ROLL_OUT, [self](rt::Event&) {
        if (!self->disposed_) self->mouseOut();
    });
    self->setOn(false);
    return thumb;
}

void ImageSelectorThumb::setOn(bool on) {
    on_ = on;
    auto& g = cover_->graphics();
    g.clear();
    // Without a picture the cover has no size.
    const double w = picture_ ? picture_->width() : 0, h = picture_ ? picture_->height() : 0;
    g.beginFill(0x000000, on ? ON_ALPHA : OFF_ALPHA);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

void ImageSelectorThumb::select() {
    rt::trace(std::string(MY_VALUE) + value_);
    setOn(true);
    GameState::setVar(varName_, value_);
    GameState::setVar(SELECTED_IMAGE_ID, double(sceneId));
    selected_ = true;
}

bool ImageSelectorThumb::variableMatches() const {
    return MenuItemBase::looseEquals(GameState::getVar(varName_), value_);
}

void ImageSelectorThumb::update() {
    // Acts only when selected_ and the variable disagree, so an unchanged state writes no
    // variables and redraws nothing.
    if (!selected_ && variableMatches()) {
        select();
    } else if (selected_ && !variableMatches()) {
        selected_ = false;
        setOn(false);
    }
}

void ImageSelectorThumb::mouseOver() { setOn(true); }

void ImageSelectorThumb::mouseOut() {
    // The chosen thumbnail keeps its marked look after the pointer leaves.
    if (!selected_) setOn(false);
}

// The listeners stay attached but check this flag first, so later clicks and hovers do nothing.
void ImageSelectorThumb::dispose() { disposed_ = true; }

}  // namespace engine
