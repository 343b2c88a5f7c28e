#pragma once
#include "host/rewards/PicturePanel.h"

namespace host {

// The local stand-in for the partner's rewards screen.
class ShowPocketChangeRewards : public PicturePanel {
public:
    static constexpr const char* LANDSCAPE = "assets/dailyRewardLandscape.png";
    static constexpr const char* PORTRAIT = "assets/dailyRewardPortrait.png";

    explicit ShowPocketChangeRewards(const rt::Rectangle& screen)
        : PicturePanel(LANDSCAPE, PORTRAIT, screen) {}
};

}  // namespace host
