/*
 * Journals SDK calls under "heyzap" and keeps the handlers given to listen(), through which a test
 * makes adverts or fetches fail.
 */
#pragma once
#include "host/heyzap/IHeyzapSDK.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeHeyzapSDK : public IHeyzapSDK, public FakePartner {
public:
    explicit FakeHeyzapSDK(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("heyzap", std::move(journal)) {}

    // The next adverts shown fail, one failure report each, on a later turn.
    int failNext = 0;

    void start(bool checkIn) override { note("start", {flag(checkIn)}); }
    void enableAds() override { note("enableAds"); }
    void listen(Events e) override {
        note("listen");
        events = std::move(e);
    }
    void showInterstitial(const std::string& location) override {
        note("showInterstitial", {location});
        if (failNext <= 0) return;
        --failNext;
        // Copied now, so a listen() before the later turn does not change who hears this failure.
        auto failed = events.adFailed;
        later([failed] {
            if (failed) failed();
        });
    }
    // Reports inside the caller's own turn, unlike an advert failure.
    void fetchFails() {
        if (events.fetchFailed) events.fetchFailed();
    }

    Events events;
};

}  // namespace host::test
