#pragma once
#include <memory>
#include <string>

#include "host/vtgamewrapper/adservices/NullBannerArea.h"

namespace host {

// Interstitials, the partner's full-screen advert and the banner area.
class IAdverts {
public:
    virtual ~IAdverts() = default;
    // Start-up's banner network with its key; answers whether it started.
    // Without one: has no effect and answers false.
    virtual bool initBannerNetwork(const std::string& key) = 0;
    // One interstitial for the location. Without adverts: has no effect.
    virtual void showInterstitial(const std::string& location) = 0;
    // The partner's full-screen advert, loaded and shown. Without it: has no effect.
    virtual void showPartnerAdvert() = 0;
    // The banner area at stage coordinates; answers whether it is shown.
    // Without one: has no effect and answers false.
    virtual bool showBanner(int x, int y) = 0;
    // The shown banner area shut down and dropped. Without one: has no effect.
    virtual void shutdownBanner() = 0;
    // The shown banner area's next advert. Without one: has no effect.
    virtual void nextBanner() = 0;
    // A banner area of its own for the game id, not yet loaded. Without
    // adverts: an area whose every call has no effect.
    virtual std::shared_ptr<IBannerArea> makeBannerArea(const std::string& gameId) {
        (void)gameId;
        return std::make_shared<NullBannerArea>();
    }
};

}  // namespace host
