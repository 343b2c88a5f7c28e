#pragma once
#include <string>

namespace host {

// The desktop build's own picture screens and the message panel.
class ILocalScreens {
public:
    virtual ~ILocalScreens() = default;
    // Each of these, without the screens: has no effect.
    virtual void showRewards() = 0;
    virtual void showShop() = 0;
    // A panel with the text over the screen that a tap closes.
    virtual void showMessagePanel(const std::string& text) = 0;
};

}  // namespace host
