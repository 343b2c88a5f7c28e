#pragma once
#include "engine/menu/MenuItemBase.h"

namespace engine {

// A one-line input that keeps a game variable equal to what is typed.
class CustomTextInput : public MenuItemBase {
public:
    static constexpr const char* ACTION_UPDATE_TO_VARIABLE = "updateToVariable";

    using MenuItemBase::MenuItemBase;
    ~CustomTextInput() override;

    void checkStates() override;
    void dispose() override;
    void updateToVariable();

protected:
    void constructed() override;

private:
    ActionHandlerId updateId_ = 0;
};

}  // namespace engine
