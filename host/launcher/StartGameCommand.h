#pragma once
#include <string>

#include "host/ui/ICommand.h"

namespace host {

class MultiAppController;

// A game's start button in the launcher: loads the game module (its splash
// first unless skipped) and hides the picker.
class StartGameCommand : public ICommand {
public:
    static constexpr const char* LABEL = "StartGameCommand: ";

    StartGameCommand(MultiAppController* launcher, std::string path);

    std::string getLabel() override { return LABEL + path_; }
    void execute() override;
    const std::string& path() const { return path_; }

private:
    MultiAppController* launcher_;
    std::string path_;
};

}  // namespace host
