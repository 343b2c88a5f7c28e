#pragma once

namespace host {

// One banner area of its own (the launcher's slots): made for a game id,
// it rotates that game's adverts at a stage position.
class IBannerArea {
public:
    virtual ~IBannerArea() = default;
    // Loads the area's advert list and shows it at the stage position.
    // Without adverts: has no effect.
    virtual void load(int x, int y) = 0;
    // Without adverts: has no effect.
    virtual void showNextAd() = 0;
    virtual void showAd() = 0;
    virtual void hideAd() = 0;
    // The area leaves the stage and drops its adverts. Without adverts: has no effect.
    virtual void shutdownAd() = 0;
};

}  // namespace host
