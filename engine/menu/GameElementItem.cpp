#include "engine/menu/GameElementItem.h"

#include "engine/core/ActionManager.h"
#include "runtime/display/DisplayObject.h"

namespace engine {

void GameElementItem::constructed() {
    element_ = MenuAssets::getGameElement(myData_.attribute("id").value());
    if (!element_.object) return;
    if (element_.receiveData) element_.receiveData(myData_);
    ActionManager::doAction(GAME_ELEMENT_ADDED);
    if (disposed()) return;
    addChild(element_.object);
}

void GameElementItem::dispose() {
    MenuItemBase::dispose();
    // The element belongs to the library and is shown again by the next screen.
    if (element_.object && element_.object->parent() == this) removeChild(element_.object);
}

}  // namespace engine
