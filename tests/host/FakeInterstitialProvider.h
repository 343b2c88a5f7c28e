/*
 * Stands for one keyed source of interstitials; with key "a" and location "end" a request is noted
 * as "interstitial.a.showInterstitial end".
 */
#pragma once
#include "host/vtgamewrapper/adservices/IInterstitialProvider.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeInterstitialProvider : public IInterstitialProvider, public FakePartner {
public:
    // The base is built first, so it reads key before key_ takes it over.
    explicit FakeInterstitialProvider(std::string key, std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("interstitial." + key, std::move(journal)), key_(std::move(key)) {}

    std::string key() const override { return key_; }
    void showInterstitial(const std::string& location) override {
        note("showInterstitial", {location});
    }

private:
    std::string key_;
};

}  // namespace host::test
