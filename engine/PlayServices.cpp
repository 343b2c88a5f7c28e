/*
 * Makes the manager and the game when Main's start runs the installed service, putting both in
 * Main's container and keeping weak references for later lookups. Main needs its container set by
 * then; otherwise an error is logged and nothing is made.
 */
#include "engine/PlayServices.h"

#include "engine/Context.h"
#include "engine/GameManager.h"
#include "engine/Main.h"
#include "engine/StartupServices.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace engine {
namespace {

// Weak, so these do not prolong either object's life: a lookup returns null before the first start
// and after the object is gone.
struct Made {
    std::weak_ptr<GameManager> manager;
    std::weak_ptr<HiddenObjectGame> game;
};

Made& made() { return Context::current().slot<Made>(); }

}  // namespace

void PlayServices::install(StartupServices& services) {
    services.startGame = [](Main& main) {
        auto container = main.container();
        if (!container) {
            rt::logError("Play: Main has no display container; the game cannot start");
            return;
        }
        auto manager = GameManager::create();
        container->addChild(manager);
        auto game = HiddenObjectGame::create();
        container->addChild(game);
        made().manager = manager;
        made().game = game;
    };
}

std::shared_ptr<GameManager> PlayServices::gameManager() { return made().manager.lock(); }

std::shared_ptr<HiddenObjectGame> PlayServices::hiddenObjectGame() { return made().game.lock(); }

}  // namespace engine
