#pragma once
#include "engine/menu/MenuAssets.h"
#include "engine/menu/MenuItemBase.h"

namespace engine {

// Brings a play element registered in the asset library into a menu.
class GameElementItem : public MenuItemBase {
public:
    static constexpr const char* GAME_ELEMENT_ADDED = "gameElementAddedToStage";

    using MenuItemBase::MenuItemBase;
    void dispose() override;

    const std::shared_ptr<rt::DisplayObject>& element() const { return element_.object; }

protected:
    void constructed() override;

private:
    SharedElement element_;
};

}  // namespace engine
