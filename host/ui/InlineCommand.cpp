/*
 * Binds a function to a label and a stored argument list, so that execute can call it at any later
 * time; an empty function makes execute do nothing.
 */
#include "host/ui/InlineCommand.h"

#include <memory>

namespace host {

InlineCommand::InlineCommand(std::string label, Function function, rt::ValueList arguments)
    : label_(std::move(label)), function_(std::move(function)), arguments_(std::move(arguments)) {}

// The wrapping lambda is never empty itself, so execute's own check passes and an empty function
// has to be caught inside it.
CommandPtr InlineCommand::make(std::string label, std::function<void()> function) {
    return std::make_shared<InlineCommand>(std::move(label),
                                           [function = std::move(function)](const rt::ValueList&) {
                                               if (function) function();
                                           });
}

void InlineCommand::execute() {
    if (function_) function_(arguments_);
}

}  // namespace host
