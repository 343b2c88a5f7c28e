/*
 * Starts loading the game during construction; when the game quits, the game is shut down first
 * and the application after it.
 */
#include "host/vtgamewrapper/SingleAppController.h"

namespace host {

SingleAppController::SingleAppController(rt::StagePtr stage, rt::Rectangle screenRect,
                                         std::shared_ptr<AppContext> ctx, HostPartners partners)
    : AppController(std::move(stage), screenRect, std::move(ctx), std::move(partners)) {
    loadGame(GameWrapper::GAME_URL);
}

void SingleAppController::onGameQuit() {
    quitGame();
    quitApp();
}

}  // namespace host
