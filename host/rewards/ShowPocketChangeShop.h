#pragma once
#include "host/rewards/PicturePanel.h"

namespace host {

// The local stand-in for the partner's shop screen.
class ShowPocketChangeShop : public PicturePanel {
public:
    static constexpr const char* LANDSCAPE = "assets/pocketLandscape.png";
    static constexpr const char* PORTRAIT = "assets/pocketPortrait.png";

    explicit ShowPocketChangeShop(const rt::Rectangle& screen)
        : PicturePanel(LANDSCAPE, PORTRAIT, screen) {}
};

}  // namespace host
