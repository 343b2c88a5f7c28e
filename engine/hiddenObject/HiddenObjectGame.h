#pragma once
#include <memory>

#include "engine/core/ActionManager.h"
#include "engine/hiddenObject/HiddenObjectInterface.h"
#include "runtime/display/Sprite.h"

namespace engine {

// Makes the play element and publishes it as the game element
// "hiddenObject"; shows nothing of its own.
class HiddenObjectGame : public rt::Sprite {
public:
    static constexpr const char* ELEMENT_KEY = "hiddenObject";
    static constexpr const char* ACTION_END_GAME = "gameLevelEndGame";

    HiddenObjectGame();
    ~HiddenObjectGame() override;
    static std::shared_ptr<HiddenObjectGame> create();

    HiddenObjectInterfacePtr hoInterface;

private:
    ActionHandlerId endGameId_ = 0;
};

using HiddenObjectGamePtr = std::shared_ptr<HiddenObjectGame>;

}  // namespace engine
