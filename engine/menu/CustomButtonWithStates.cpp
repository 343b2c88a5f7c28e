/*
 * Remembers the variable's text and, when a state check finds a different one, stores it, calls
 * getDefaultValues() and repaints through buttonOut(). Becoming unset counts as a change too.
 */
#include "engine/menu/CustomButtonWithStates.h"

namespace engine {

std::optional<std::string> CustomButtonWithStates::varText() const {
    rt::Value v = variable(myData_.attribute("varName").value());
    if (v.isNone()) return std::nullopt;
    return v.toText();
}

void CustomButtonWithStates::constructed() { myVarValue_ = varText(); }

void CustomButtonWithStates::checkStates() {
    CustomButton::checkStates();
    if (varText() != myVarValue_) updateItem();
}

void CustomButtonWithStates::updateItem() {
    myVarValue_ = varText();
    getDefaultValues();
    buttonOut();
}

}  // namespace engine
