#pragma once
#include <string>

namespace host {

// The PocketChange reward programme: its overlay and its own screens.
class IPocketChange {
public:
    virtual ~IPocketChange() = default;
    // Start-up's start with the programme's app id. Without it: has no effect.
    virtual void init(const std::string& appId) = 0;
    // The overlay, made on first use, at its set position. Without it: has no effect.
    virtual void showOverlay(double x, double y) = 0;
    // Without it: has no effect.
    virtual void hideOverlay() = 0;
    // The programme's rewards screen. Without it: has no effect.
    virtual void showRewards() = 0;
    // The programme's shop. Without it: has no effect.
    virtual void showShop() = 0;
};

}  // namespace host
