#include "host/rewards/PicturePanel.h"

#include "host/VTGameWrapper.h"
#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"

namespace host {

PicturePanel::PicturePanel(const std::string& landscapePicture, const std::string& portraitPicture,
                           const rt::Rectangle& screen)
    : loader_(PictureLoader::create()) {
    // Taps over the whole screen are the panel's, not the game's.
    graphics().beginFill(0x000000, 0);
    graphics().drawRect(screen.x, screen.y, screen.width, screen.height);
    graphics().endFill();
    loader_->load(VTGameWrapper::ORIENTATION == "landscape" ? landscapePicture : portraitPicture);
    tap_ = addEventListener(rt::EventType::CLICK, [this](rt::Event&) { dispose(); });
}

PicturePanel::~PicturePanel() {
    if (tap_) removeEventListener(tap_);
}

void PicturePanel::start() {
    if (!loader_->parent()) addChild(loader_);
}

void PicturePanel::dispose() {
    if (disposed_) return;
    disposed_ = true;
    setVisible(false);
    if (tap_) removeEventListener(tap_);
    tap_ = 0;
    if (auto* p = parent()) {
        // Inside its own tap: the panel lives to the end of the turn.
        if (auto self = weak_from_this().lock()) rt::Loop::instance().keepUntilTurnEnd(self);
        p->removeChild(this);
    }
}

}  // namespace host
