/*
 * Answers the advert interface where there are no adverts: each call reports its feature through
 * notAvailable, and the two calls with a result return false, so the caller can tell that no
 * network started or banner appeared.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/vtgamewrapper/adservices/IAdverts.h"

namespace host {

class NullAdverts : public IAdverts {
public:
    bool initBannerNetwork(const std::string&) override {
        notAvailable("banner advert network");
        return false;
    }
    void showInterstitial(const std::string&) override { notAvailable("interstitial adverts"); }
    void showPartnerAdvert() override { notAvailable("partner advert"); }
    bool showBanner(int, int) override {
        notAvailable(BANNER);
        return false;
    }
    void shutdownBanner() override { notAvailable(BANNER); }
    void nextBanner() override { notAvailable(BANNER); }

private:
    static constexpr const char* BANNER = "banner area";
};

}  // namespace host
