/*
 * Brings two screen pictures to one size, starts the transition chosen by name and updates it on
 * each frame until complete is called. The pictures are in stage pixels while the game is laid out
 * in logical units, so scales in opposite directions are applied when drawing a screen and when
 * showing the transition. running_ is both the transition being driven and the guard against
 * starting a second one.
 */
#include "engine/TransitionManager.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Stage.h"

namespace engine {

TransitionManager::TransitionManager(double x, double y, double width, double height)
    : logicalWidth_(rt::toInt32(width)), logicalHeight_(rt::toInt32(height)) {
    setPosition(x, y);
    transitions_.registerManager(this);
}

TransitionManager::~TransitionManager() {
    // The frame listener captures this object, so it must not outlive it.
    if (frameListener_) removeEventListener(frameListener_);
}

void TransitionManager::setWidth(double w) { logicalWidth_ = rt::toInt32(w); }
void TransitionManager::setHeight(double h) { logicalHeight_ = rt::toInt32(h); }

int TransitionManager::stageWidthPx() const {
    // While this object is not on a stage, the shared stage supplies the size.
    if (rt::Stage* s = stage()) return s->stageWidth();
    return rt::Stage::instance()->stageWidth();
}

int TransitionManager::stageHeightPx() const {
    if (rt::Stage* s = stage()) return s->stageHeight();
    return rt::Stage::instance()->stageHeight();
}

void TransitionManager::addCompleteHandler(CompleteHandler handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

void TransitionManager::removeCompleteHandler(const CompleteHandler& handler) {
    // Compares shared pointers, so the caller must keep and pass the same pointer it added; an
    // equal function in another pointer is not found.
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end()) handlers_.erase(it);
}

std::shared_ptr<rt::BitmapData> TransitionManager::drawBitmapClean(
    rt::DisplayObject& source) const {
    const int sw = stageWidthPx(), sh = stageHeightPx();
    auto out = rt::BitmapData::create(sw, sh, true, 0);
    // With a logical width of 800 on a stage 1600 wide this is 2. A logical size of 0 leaves the
    // scale at 1 and avoids a division by zero.
    const double sx = logicalWidth_ > 0 ? double(sw) / logicalWidth_ : 1;
    const double sy = logicalHeight_ > 0 ? double(sh) / logicalHeight_ : 1;
    rt::Matrix m;
    m.scale(sx, sy);
    out->draw(source, m, nullptr, nullptr, false);
    return out;
}

void TransitionManager::doTransition(std::shared_ptr<rt::BitmapData> oldPicture,
                                     std::shared_ptr<rt::BitmapData> newPicture) {
    if (running_) {
        rt::logWarn("transition request ignored: \"" + currentTransition +
                    "\" asked for while another runs");
        return;
    }
    if (!oldPicture || !newPicture || oldPicture->width() == 0 || oldPicture->height() == 0) {
        rt::logError("transition needs two screen pictures");
        return;
    }
    // Every transition reads both pictures at one size: the new one is
    // brought to the old one's.
    if (newPicture->width() != oldPicture->width() ||
        newPicture->height() != oldPicture->height()) {
        auto fitted = rt::BitmapData::create(oldPicture->width(), oldPicture->height(), true, 0);
        rt::Matrix m;
        // A new picture 400 wide against an old one 800 wide is stretched by 2. The lower bound of
        // 1 keeps an empty new picture from dividing by zero.
        m.scale(double(oldPicture->width()) / std::max(1, newPicture->width()),
                double(oldPicture->height()) / std::max(1, newPicture->height()));
        fitted->draw(*newPicture, m, nullptr, nullptr, true);
        newPicture = fitted;
    }
    const int sw = stageWidthPx(), sh = stageHeightPx();
    setVisible(true);
    // The inverse of the scale in drawBitmapClean: stage 1600 and logical 800 give 0.5, so drawing
    // in stage pixels covers exactly the logical area.
    setScaleX(sw > 0 ? double(logicalWidth_) / sw : 1);
    setScaleY(sh > 0 ? double(logicalHeight_) / sh : 1);
    bitmap1 = std::move(oldPicture);
    bitmap2 = std::move(newPicture);
    running_ = transitions_.get(currentTransition);
    if (!running_) running_ = transitions_.get(Transitions::CROSS_FADE);
    if (!running_) {
        rt::logError("no cross-fade transition registered");
        return;
    }
    running_->run();
    frameListener_ = addEventListener(rt::EventType::ENTER_FRAME, [this](rt::Event&) {
        // Held for the frame: the transition may end itself inside update.
        if (auto t = running_) t->update();
    });
}

void TransitionManager::complete(const rt::Event* event) {
    // An id of 0 means no listener is attached, so ending without one is harmless.
    if (frameListener_) removeEventListener(frameListener_);
    frameListener_ = 0;
    // Cleared before the handlers run, so a handler may start the next transition at once instead
    // of having it ignored.
    running_.reset();
    graphics().clear();
    setVisible(false);
    // Handlers may add or remove handlers while they run, which would invalidate a loop over the
    // member. With the copy, one added now waits for the next transition and one removed now is
    // still called this time.
    auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h && *h) (*h)(event);
}

}  // namespace engine
