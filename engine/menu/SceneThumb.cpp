/*
 * Shows one scene's picture, covers it while the scene is locked and starts the scene on a click.
 * Clicks arrive either through the display's mouse events or through registerClick, and both end
 * in mouseClick. With mouse emulation on, a frame listener compares the emulated pointer with the
 * thumbnail's bounds and drives the same hover methods. The picture, overlay and padlock are added
 * in that order, so each later one lies on top.
 */
#include "engine/menu/SceneThumb.h"

#include <algorithm>

#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "engine/core/MouseEmulator.h"
#include "engine/menu/MenuAssets.h"
#include "runtime/core/Value.h"

namespace engine {

SceneThumb::SceneThumb(double index) : index_(index) {
    pugi::xml_node mouse = DataXML::getConfig("mouseEmulation");
    // Only the exact text "true" turns emulation on.
    emulatedMouse_ = mouse && std::string(mouse.attribute("enabled").value()) == "true";
}

// Covers a thumbnail that goes without dispose() having been called.
SceneThumb::~SceneThumb() {
    if (MouseEmulator* emulator = MouseEmulator::REFERENCE()) emulator->releaseActiveButton(this);
}

std::shared_ptr<SceneThumb> SceneThumb::create(double index) {
    auto thumb = std::make_shared<SceneThumb>(index);
    if (thumb->emulatedMouse_) {
        // The listener captures a plain pointer because the thumbnail owns the listener; a shared
        // pointer would make the thumbnail keep itself alive.
        SceneThumb* self = thumb.get();
        thumb->frameListener_ =
            thumb->addEventListener(rt::EventType::ENTER_FRAME, [self](rt::Event&) {
                if (!self->disposed_) self->enterFrame();
            });
    }
    return thumb;
}

void SceneThumb::receiveBitmapData(std::shared_ptr<rt::BitmapData> picture) {
    picture_ = std::move(picture);
    bitmap_ = rt::Bitmap::create(picture_, true);
    addChild(bitmap_);
    // The sizes must be set before disable(), which draws the cover and padlock from them. Without
    // a picture they are 0, and constrain and showPadlock then do nothing.
    unscaledWidth_ = picture_ ? picture_->width() : 0;
    unscaledHeight_ = picture_ ? picture_->height() : 0;
    overlay_ = std::make_shared<rt::Shape>();
    addChild(overlay_);
    // Index 0 is always open: progress never reads below it.
    const double reached = GameState::getNumber("highestSceneReached");
    // With 3 reached, thumbnails 0 to 3 are open and 4 is locked. The negated test also locks when
    // the progress is NaN, except for index 0.
    locked_ = !(index_ <= reached || index_ == 0);
    if (locked_)
        disable();
    else
        enable();
}

void SceneThumb::constrain(double maxWidth, double maxHeight) {
    if (unscaledWidth_ <= 0 || unscaledHeight_ <= 0) return;
    // The smaller ratio keeps the proportions and fits both sides: 268 by 150 in a cell of 134 by
    // 155 is scaled by 0.5. Smaller pictures are enlarged.
    const double scale = std::min(maxWidth / unscaledWidth_, maxHeight / unscaledHeight_);
    setScaleX(scale);
    setScaleY(scale);
}

void SceneThumb::enable() {
    setButtonMode(true);
    setUseHandCursor(true);
    // The click listener's id stands for all three, so a second call does not register them twice.
    if (!clickListener_) {
        clickListener_ = addEventListener(rt::EventType::CLICK, [this](rt::Event&) {
            if (!disposed_) mouseClick();
        });
        overListener_ = addEventListener(rt::EventType::ROLL_OVER, [this](rt::Event&) {
            if (!disposed_) mouseIn();
        });
        outListener_ = addEventListener(rt::EventType::ROLL_OUT, [this](rt::Event&) {
            if (!disposed_) mouseOut();
        });
    }
    active_ = true;
}

void SceneThumb::disable() {
    // Ids go back to 0 so that enable() can add the listeners again.
    for (rt::ListenerId* id : {&clickListener_, &overListener_, &outListener_}) {
        if (*id) removeEventListener(*id);
        *id = 0;
    }
    setButtonMode(false);
    setUseHandCursor(false);
    active_ = false;
    fillOverlay(LOCK_COLOR, LOCK_ALPHA);
    showPadlock();
}

void SceneThumb::showPadlock() {
    if (padlock_ || unscaledWidth_ <= 0 || unscaledHeight_ <= 0) return;
    auto picture = MenuAssets::getBitmap(LOCK_PICTURE);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    padlock_ = rt::Bitmap::create(picture, true);
    // Measured in the unscaled size, since the padlock inherits the thumbnail's scale. On 268 by
    // 150 the side is 90; a 60 by 120 picture is scaled by 0.75 to 45 by 90 and placed at 111.5,
    // 30.
    const double side = std::min(unscaledWidth_, unscaledHeight_) * LOCK_PICTURE_SHARE;
    const double scale = side / std::max(picture->width(), picture->height());
    padlock_->setScaleX(scale);
    padlock_->setScaleY(scale);
    padlock_->setX((unscaledWidth_ - picture->width() * scale) / 2);
    padlock_->setY((unscaledHeight_ - picture->height() * scale) / 2);
    padlock_->setMouseEnabled(false);
    addChild(padlock_);
}

void SceneThumb::fillOverlay(std::uint32_t color, double alpha) {
    if (!overlay_) return;
    auto& g = overlay_->graphics();
    // Clearing first keeps a new cover from adding to the opacity of the last one.
    g.clear();
    g.beginFill(color, alpha);
    g.drawRect(0, 0, unscaledWidth_, unscaledHeight_);
    g.endFill();
}

void SceneThumb::mouseClick() {
    // The scene's start may take this grid down; keep it until we are done.
    auto keep = shared_from_this();
    ActionManager::doAction(std::string(ACTION_SET_SCENE) + "," + rt::numberToText(index_));
    ActionManager::doAction(RESET_MOVE_AMOUNT);
}

void SceneThumb::mouseIn() {
    if (!active_) return;
    hovered_ = true;
    fillOverlay(HOVER_COLOR, HOVER_ALPHA);
}

void SceneThumb::mouseOut() {
    hovered_ = false;
    // On a locked thumbnail the overlay is the lock cover, which must stay when the pointer
    // leaves.
    if (overlay_ && !locked_) overlay_->graphics().clear();
}

bool SceneThumb::isVisible(const rt::DisplayObject* container) {
    // A hidden parent hides its children without changing their own flags, so the whole chain is
    // checked. Only an alpha of exactly 0 counts as transparent.
    for (const rt::DisplayObject* o = container; o; o = o->parent())
        if (!o->visible() || o->alpha() == 0) return false;
    return true;
}

bool SceneThumb::registerClick(double, double) {
    // This path does not go through the listeners that disable() removes, so the lock is tested
    // here. The coordinates are not used.
    if (disposed_ || !isVisible(this) || locked_) return false;
    mouseClick();
    return true;
}

void SceneThumb::enterFrame() {
    MouseEmulator* emulator = MouseEmulator::REFERENCE();
    if (!emulator) return;
    // The bounds are taken in the emulator's coordinates, the space its mouse point is compared
    // in.
    const rt::Rectangle box = getBounds(emulator);
    const rt::Point& p = emulator->mousePoint();
    const bool inside = box.contains(p.x, p.y);
    // Comparing with hovered_ makes an open thumbnail react once on entry and once on exit, not on
    // every frame.
    if (inside && !hovered_) {
        emulator->setActiveButton(std::static_pointer_cast<SceneThumb>(shared_from_this()));
        mouseIn();
    } else if (!inside && hovered_) {
        emulator->releaseActiveButton(this);
        mouseOut();
    }
}

void SceneThumb::dispose() {
    // The mouse listeners stay registered but test this flag, so they do nothing from here on. A
    // repeated call is harmless because the frame listener's id is reset.
    disposed_ = true;
    if (frameListener_) removeEventListener(frameListener_);
    frameListener_ = 0;
    if (MouseEmulator* emulator = MouseEmulator::REFERENCE()) emulator->releaseActiveButton(this);
}

}  // namespace engine
