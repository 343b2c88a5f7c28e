#pragma once
#include <optional>
#include <string>

#include "engine/menu/CustomButton.h"

namespace engine {

// A button whose look follows the states of its game variable.
class CustomButtonWithStates : public CustomButton {
public:
    using CustomButton::CustomButton;

    void checkStates() override;
    void updateItem();

    // None while the variable is unset.
    const std::optional<std::string>& myVarValue() const { return myVarValue_; }

protected:
    void constructed() override;

private:
    std::optional<std::string> varText() const;
    std::optional<std::string> myVarValue_ = std::string("undefined");
};

}  // namespace engine
