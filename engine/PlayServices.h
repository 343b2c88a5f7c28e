#pragma once
#include <memory>

namespace engine {

struct StartupServices;
class GameManager;
class HiddenObjectGame;

// Fills start-up's seam for the game flow and the play: once Main is on
// the stage, the GameManager goes into Main's container (it renders "root"
// at once) and then the HiddenObjectGame.
class PlayServices {
public:
    static void install(StartupServices& services);
    // The two made by the last start, for hosts and tests.
    static std::shared_ptr<GameManager> gameManager();
    static std::shared_ptr<HiddenObjectGame> hiddenObjectGame();
};

}  // namespace engine
