/*
 * Builds a message panel that closes on a tap. The constructor only makes the shape and the text;
 * create adds them as children and sets the listener, so an object made without create shows
 * nothing and ignores taps.
 */
#include "host/ui/ShowMessage.h"

#include "host/VTGameWrapper.h"
#include "host/ui/PanelText.h"
#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"

namespace host {

// The inset is taken once, here; a later change of render mode or context does not move the panel.
ShowMessage::ShowMessage(const rt::Rectangle& rectangle, const std::string& message)
    : panelRect_(PanelText::insetRect(rectangle, PanelText::inset(VTGameWrapper::ctx.get()))) {
    panel_ = std::make_shared<rt::Shape>();
    panel_->graphics().beginFill(PanelText::PANEL_COLOR, 1);
    panel_->graphics().drawRect(panelRect_.x, panelRect_.y, panelRect_.width, panelRect_.height);
    panel_->graphics().endFill();
    message_ = PanelText::message(panelRect_, message);
}

std::shared_ptr<ShowMessage> ShowMessage::create(const rt::Rectangle& rectangle,
                                                 const std::string& message) {
    auto m = std::make_shared<ShowMessage>(rectangle, message);
    m->addChild(m->panel_);
    m->addChild(m->message_);
    // The panel holds its own listener, so a shared pointer in it would be a cycle that keeps the
    // panel alive.
    std::weak_ptr<ShowMessage> weak = m;
    m->tapId_ = m->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->dispose();
    });
    return m;
}

void ShowMessage::dispose() {
    setX(x() + 50);
    setVisible(false);
    if (auto* p = parent()) {
        // Taken off inside its own tap: kept whole until the dispatch is over.
        rt::Loop::instance().keepUntilTurnEnd(shared_from_this());
        p->removeChild(this);
    }
    // Zeroed after removal, so that a repeated dispose does not pass the old id again.
    if (tapId_) removeEventListener(tapId_);
    tapId_ = 0;
}

}  // namespace host
