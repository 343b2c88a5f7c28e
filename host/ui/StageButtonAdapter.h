#pragma once
#include <memory>

#include "host/ui/ICommand.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"

namespace host {

// Binds a command to a button that a separately built module drew. A
// button that already reacts to taps keeps what it had: the adapter then
// binds nothing, so a command bound earlier keeps its place.
class StageButtonAdapter {
public:
    StageButtonAdapter(std::shared_ptr<rt::DisplayObject> button, CommandPtr command);

    bool bound() const { return button_ != nullptr; }
    const std::shared_ptr<rt::DisplayObject>& button() const { return button_; }
    const CommandPtr& command() const { return command_; }

    // Stops listening, drops the command and takes the button off its
    // parent. Does nothing for an adapter that bound nothing.
    void dispose();

private:
    std::shared_ptr<rt::DisplayObject> button_;
    CommandPtr command_;
    rt::ListenerId tapId_ = 0;
};

}  // namespace host
