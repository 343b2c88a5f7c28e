/*
 * Creates the play element, publishes it under ELEMENT_KEY and answers ACTION_END_GAME by stopping
 * its clock. The handler holds the element weakly, and the destructor unregisters it with the id
 * kept from registration.
 */
#include "engine/hiddenObject/HiddenObjectGame.h"

#include "engine/core/AssetLibrary.h"

namespace engine {

HiddenObjectGame::HiddenObjectGame() {
    hoInterface = HiddenObjectInterface::create(this);
    AssetLibrary::registerClip(ELEMENT_KEY, hoInterface);
    std::weak_ptr<HiddenObjectInterface> weak = hoInterface;
    endGameId_ = ActionManager::registerAction(ACTION_END_GAME, [weak] {
        if (auto element = weak.lock()) element->stopTimer();
    });
}

HiddenObjectGame::~HiddenObjectGame() { ActionManager::unregister(ACTION_END_GAME, endGameId_); }

std::shared_ptr<HiddenObjectGame> HiddenObjectGame::create() {
    return std::make_shared<HiddenObjectGame>();
}

}  // namespace engine
