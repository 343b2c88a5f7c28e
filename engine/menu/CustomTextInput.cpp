/*
 * Copies the field's text into the editVar variable at each state check, and copies the variable
 * back when the registered action runs. The handler captures this, so it must be unregistered
 * before the object goes: dispose() does so, and the destructor covers an item that was never
 * disposed.
 */
#include "engine/menu/CustomTextInput.h"

#include "engine/GameState.h"

namespace engine {

CustomTextInput::~CustomTextInput() {
    if (updateId_) ActionManager::unregister(ACTION_UPDATE_TO_VARIABLE, updateId_);
}

void CustomTextInput::constructed() {
    if (textField_) {
        textField_->setType(rt::TextFieldType::INPUT);
        textField_->setMultiline(false);
        textField_->setWordWrap(false);
    }
    updateId_ =
        ActionManager::registerAction(ACTION_UPDATE_TO_VARIABLE, [this] { updateToVariable(); });
}

void CustomTextInput::checkStates() {
    MenuItemBase::checkStates();
    if (!textField_) return;
    if (pugi::xml_attribute editVar = myData_.attribute("editVar"))
        GameState::setVar(editVar.value(), textField_->text());
}

void CustomTextInput::updateToVariable() {
    if (!textField_) return;
    pugi::xml_attribute editVar = myData_.attribute("editVar");
    if (!editVar) return;
    rt::Value v = variable(editVar.value());
    // An unset variable clears the field.
    textField_->setText(v.isNone() ? std::string() : v.toText());
}

void CustomTextInput::dispose() {
    MenuItemBase::dispose();
    if (updateId_) {
        ActionManager::unregister(ACTION_UPDATE_TO_VARIABLE, updateId_);
        // Zero means not registered, which keeps the destructor from unregistering a second time.
        updateId_ = 0;
    }
}

}  // namespace engine
