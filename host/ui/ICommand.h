#pragma once
#include <memory>
#include <string>

namespace host {

// An action with a label, as the host's buttons and pages run it.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::string getLabel() = 0;
    virtual void execute() = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

}  // namespace host
