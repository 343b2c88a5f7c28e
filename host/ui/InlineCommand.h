#pragma once
#include <functional>
#include <string>

#include "host/ui/ICommand.h"
#include "runtime/core/Value.h"

namespace host {

// A command made of a function and the arguments it is called with.
class InlineCommand : public ICommand {
public:
    using Function = std::function<void(const rt::ValueList& args)>;

    InlineCommand(std::string label, Function function, rt::ValueList arguments = {});
    // A function that takes no arguments.
    static CommandPtr make(std::string label, std::function<void()> function);

    std::string getLabel() override { return label_; }
    // Calls the function with the list's elements, in order.
    void execute() override;

private:
    std::string label_;
    Function function_;
    rt::ValueList arguments_;
};

}  // namespace host
