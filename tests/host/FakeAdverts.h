/*
 * Journals advert and banner calls without showing anything. The two flags decide what the banner
 * calls answer, so a test can play a network that won't start or a banner that won't show.
 */
#pragma once
#include "host/vtgamewrapper/adservices/IAdverts.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeAdverts : public IAdverts, public FakePartner {
public:
    explicit FakeAdverts(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("adverts", std::move(journal)) {}

    // Set either flag to false before the call it governs; the call is journaled either way.
    bool bannerNetworkStarts = true;
    bool bannerShows = true;

    bool initBannerNetwork(const std::string& key) override {
        note("initBannerNetwork", {key});
        return bannerNetworkStarts;
    }
    void showInterstitial(const std::string& location) override {
        note("showInterstitial", {location});
    }
    void showPartnerAdvert() override { note("showPartnerAdvert"); }
    bool showBanner(int x, int y) override {
        note("showBanner", {std::to_string(x), std::to_string(y)});
        return bannerShows;
    }
    void shutdownBanner() override { note("shutdownBanner"); }
    void nextBanner() override { note("nextBanner"); }
};

}  // namespace host::test
