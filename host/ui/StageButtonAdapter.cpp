#include "host/ui/StageButtonAdapter.h"

#include "runtime/core/Event.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace host {

StageButtonAdapter::StageButtonAdapter(std::shared_ptr<rt::DisplayObject> button,
                                       CommandPtr command) {
    if (!button || !command || button->hasEventListener(rt::EventType::CLICK)) return;
    button_ = std::move(button);
    command_ = std::move(command);
    std::weak_ptr<ICommand> weak = command_;
    tapId_ = button_->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto c = weak.lock()) c->execute();
    });
}

void StageButtonAdapter::dispose() {
    if (!button_) return;
    button_->removeEventListener(tapId_);
    if (auto* parent = button_->parent()) parent->removeChild(button_);
    button_.reset();
    command_.reset();
}

}  // namespace host
