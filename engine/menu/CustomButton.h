#pragma once
#include "engine/menu/MenuItemBase.h"

namespace engine {

// An item that runs its action strings when tapped, with a hover look.
class CustomButton : public MenuItemBase {
public:
    static constexpr const char* MOUSE_OVER_SOUND = "mouseOverSound";
    static constexpr const char* BUTTON_CLICK_SOUND = "buttonClickSound";

    using MenuItemBase::MenuItemBase;

    void create() override;
    void applyFilters() override;
    void checkStates() override;
    bool registerClick(double x, double y) override;

    void buttonOver();
    void buttonOut();
    virtual void buttonClick();
    // False when the object or one of its ancestors is hidden or transparent.
    static bool isVisible(const rt::DisplayObject* container);

    bool mouseIsOver() const { return mouseIsOver_; }

protected:
    bool soundEnabled() const { return !attrIs("disableSound", TRUE_TEXT); }

    bool mouseIsOver_ = false;
};

}  // namespace engine
