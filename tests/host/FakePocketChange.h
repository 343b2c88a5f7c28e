/*
 * Journals Pocket Change calls under "pocketChange" without tracking whether the overlay is up, so
 * hiding it twice gives two lines.
 */
#pragma once
#include "host/rewards/IPocketChange.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakePocketChange : public IPocketChange, public FakePartner {
public:
    explicit FakePocketChange(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("pocketChange", std::move(journal)) {}

    void init(const std::string& appId) override { note("init", {appId}); }
    // The position goes through number(), so (10, 20) reads "pocketChange.showOverlay 10,20".
    void showOverlay(double x, double y) override { note("showOverlay", {number(x), number(y)}); }
    void hideOverlay() override { note("hideOverlay"); }
    void showRewards() override { note("showRewards"); }
    void showShop() override { note("showShop"); }
};

}  // namespace host::test
