/*
 * Ties a command to the tap of a ready-made button, and on dispose undoes the tie and takes the
 * button away.
 */
#include "host/ui/StageButtonAdapter.h"

#include "runtime/core/Event.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace host {

StageButtonAdapter::StageButtonAdapter(std::shared_ptr<rt::DisplayObject> button,
                                       CommandPtr command) {
    // With nothing stored here, bound() stays false and dispose() returns at once.
    if (!button || !command || button->hasEventListener(rt::EventType::CLICK)) return;
    button_ = std::move(button);
    command_ = std::move(command);
    // The listener holds the command itself: the binding lasts as long as the button.
    tapId_ = button_->addEventListener(rt::EventType::CLICK,
                                       [command = command_](rt::Event&) { command->execute(); });
}

void StageButtonAdapter::dispose() {
    if (!button_) return;
    button_->removeEventListener(tapId_);
    tapId_ = 0;
    command_.reset();
    // The parent is asked for while button_ still holds the button; the reset has to come last.
    if (auto* parent = button_->parent()) parent->removeChild(button_);
    button_.reset();
}

}  // namespace host
