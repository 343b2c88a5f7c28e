#pragma once
#include "engine/menu/CustomButton.h"

namespace engine {

// A button that shows whether a game variable is on and flips it.
class CustomStateButton : public CustomButton {
public:
    static constexpr const char* TOGGLE_VAR = "toggleVar";

    using CustomButton::CustomButton;

    std::string getBaseText() override;
    void checkStates() override;
    void buttonClick() override;

    // The one test of "on", for the text shown and for the flip.
    static bool isOn(const rt::Value& v);
};

}  // namespace engine
