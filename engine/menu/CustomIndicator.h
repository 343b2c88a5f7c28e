#pragma once
#include "engine/menu/MenuItemBase.h"

namespace engine {

// A text that follows the game variables named in it.
class CustomIndicator : public MenuItemBase {
public:
    using MenuItemBase::MenuItemBase;
    void checkStates() override;

private:
    bool keepUpdating_ = true;
};

}  // namespace engine
