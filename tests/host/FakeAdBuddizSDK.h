/*
 * Stands in for the advert SDK by writing each call to a journal, and can report a chosen number
 * of failed loads through the handler given to listen().
 */
#pragma once
#include "host/adbuddiz/IAdBuddizSDK.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeAdBuddizSDK : public IAdBuddizSDK, public FakePartner {
public:
    explicit FakeAdBuddizSDK(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("adbuddiz", std::move(journal)) {}

    // The next adverts shown fail to load, on a later turn, with this cause.
    int failNext = 0;
    std::string cause = "NO_FILL";

    void cacheAds() override { note("cacheAds"); }
    void listen(std::function<void(const std::string&)> failToLoad) override {
        note("listen");
        failed = std::move(failToLoad);
    }
    void showAd(const std::string& placement) override {
        note("showAd", {placement});
        if (failNext <= 0) return;
        --failNext;
        // Handler and cause are copied now, so changing either before the later turn doesn't alter
        // this report.
        auto report = failed;
        std::string why = cause;
        later([report, why] {
            if (report) report(why);
        });
    }

    std::function<void(const std::string&)> failed;
};

}  // namespace host::test
