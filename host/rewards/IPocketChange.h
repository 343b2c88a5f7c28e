#pragma once
#include <functional>
#include <string>

#include "runtime/display/Stage.h"

namespace host {

// The PocketChange reward programme: its overlay and its own screens.
class IPocketChange {
public:
    virtual ~IPocketChange() = default;
    // Start-up's start with the programme's app id. Without it: has no effect.
    virtual void init(const std::string& appId) = 0;
    // What the overlay is shown on, and its more-games button's page.
    struct OverlayHost {
        rt::StagePtr stage;
        std::function<void()> showMoreGames;
    };
    // The overlay, made on first use, at its set position. Without it: has no effect.
    virtual void showOverlay(const OverlayHost& host, double x, double y) = 0;
    // Without it: has no effect.
    virtual void hideOverlay() = 0;
    // The programme's rewards screen. Without it: has no effect.
    virtual void showRewards() = 0;
    // The programme's shop. Without it: has no effect.
    virtual void showShop() = 0;
};

}  // namespace host
