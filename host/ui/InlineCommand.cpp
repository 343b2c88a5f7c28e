#include "host/ui/InlineCommand.h"

namespace host {

InlineCommand::InlineCommand(std::string label, Function function, rt::ValueList arguments)
    : label_(std::move(label)), function_(std::move(function)), arguments_(std::move(arguments)) {}

CommandPtr InlineCommand::make(std::string label, std::function<void()> function) {
    return std::make_shared<InlineCommand>(std::move(label),
                                           [fn = std::move(function)](const rt::ValueList&) {
                                               if (fn) fn();
                                           });
}

void InlineCommand::execute() {
    if (function_) function_(arguments_);
}

}  // namespace host
