#pragma once
#include <string>

namespace host {

// The desktop build's own picture screens.
class ILocalScreens {
public:
    virtual ~ILocalScreens() = default;
    // Each of these, without the screens: has no effect.
    virtual void showRewards() = 0;
    virtual void showShop() = 0;
};

}  // namespace host
