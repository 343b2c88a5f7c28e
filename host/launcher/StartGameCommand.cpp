/*
 * Loads the game module at the stored path and then hides the picker, doing neither when the
 * launcher is null.
 */
#include "host/launcher/StartGameCommand.h"

#include "host/launcher/MultiAppController.h"

namespace host {

StartGameCommand::StartGameCommand(MultiAppController* launcher, std::string path)
    : launcher_(launcher), path_(std::move(path)) {}

void StartGameCommand::execute() {
    if (!launcher_) return;
    launcher_->loadGame(path_);
    launcher_->hidePicker();
}

}  // namespace host
