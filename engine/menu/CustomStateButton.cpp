/*
 * Labels a button from a game variable read as on or off, and on a click flips that variable or
 * runs the action. The label is computed afresh in getBaseText().
 */
#include "engine/menu/CustomStateButton.h"

#include "engine/GameState.h"
#include "engine/core/ActionManager.h"

namespace engine {

bool CustomStateButton::isOn(const rt::Value& v) {
    return looseEquals(v, TRUE_TEXT) || looseEquals(v, 1.0);
}

std::string CustomStateButton::getBaseText() {
    bool on = isOn(variable(myData_.attribute("varName").value()));
    return myData_.attribute(on ? "trueStateText" : "falseStateText").value();
}

void CustomStateButton::checkStates() {
    CustomButton::checkStates();
    if (medium() == MEDIUM_TEXT) setText();
}

void CustomStateButton::buttonClick() {
    // Replaces the base click entirely: the action is passed on whole, without splitting at
    // semicolons, and action2 is not read.
    const std::string action = myData_.attribute("action").value();
    if (action == TOGGLE_VAR) {
        const std::string name = myData_.attribute("varName").value();
        // Decided as the text is: a variable that shows "on" is switched off.
        GameState::setVar(name, isOn(variable(name)) ? FALSE_TEXT : TRUE_TEXT);
    } else {
        ActionManager::doAction(action.empty() && !myData_.attribute("action") ? "undefined"
                                                                               : action);
    }
    // Comes after the change so that the label is built from the new value.
    setText();
    if (soundEnabled()) ActionManager::doAction(BUTTON_CLICK_SOUND);
}

}  // namespace engine
