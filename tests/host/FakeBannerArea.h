#pragma once
#include <string>

#include "host/vtgamewrapper/adservices/IBannerArea.h"
#include "tests/host/FakePartner.h"

namespace host::test {

// A banner area that writes what it is asked as "banner[<game id>].<call>".
class FakeBannerArea : public IBannerArea, public FakePartner {
public:
    FakeBannerArea(const std::string& gameId, std::shared_ptr<Journal> journal)
        : FakePartner("banner[" + gameId + "]", std::move(journal)) {}
    void load(int x, int y) override { note("load", {std::to_string(x), std::to_string(y)}); }
    void showNextAd() override { note("showNextAd"); }
    void showAd() override { note("showAd"); }
    void hideAd() override { note("hideAd"); }
    void shutdownAd() override { note("shutdownAd"); }
};

}  // namespace host::test
