/*
 * Declares the advert service that owns the partner advert and the one shown banner. Both depend
 * on the host given to attach(), so that call comes first.
 */
#pragma once
#include <memory>

#include "host/vtgamewrapper/adservices/IAdverts.h"
#include "host/vtgamewrapper/adservices/InGameAd.h"
#include "host/vtgamewrapper/adservices/InterstitialAdInternalSystem.h"

namespace host {

// This build's adverts: the partner's full-screen advert, the banner area
// and the interstitial networks start-up registered.
class HostAdverts : public IAdverts {
public:
    // May be called again; it takes down the previous host's banner and partner advert.
    void attach(AdvertHost host) override;
    // Answers false for every key.
    bool initBannerNetwork(const std::string& key) override;
    void showInterstitial(const std::string& location) override;
    void showPartnerAdvert() override;
    bool showBanner(int x, int y) override;
    void shutdownBanner() override;
    void nextBanner() override;
    std::shared_ptr<IBannerArea> makeBannerArea(const std::string& gameId) override;

    const std::shared_ptr<InterstitialAdInternalSystem>& partnerAdvert() const {
        return partnerAdvert_;
    }
    // Null while no banner is shown.
    const std::shared_ptr<InGameAd>& banner() const { return banner_; }

private:
    // Kept whole because later banner areas are built from it.
    AdvertHost host_;

    // Makes a new area that is not loaded or stored here; the caller keeps it.
    std::shared_ptr<InGameAd> area(const std::string& gameId) const;
    std::shared_ptr<InterstitialAdInternalSystem> partnerAdvert_;
    std::shared_ptr<InGameAd> banner_;
};

}  // namespace host
