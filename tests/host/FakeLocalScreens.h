/*
 * Notes requests for the rewards and shop screens under "localScreens", the family name that tells
 * them from FakePocketChange's methods of the same names.
 */
#pragma once
#include "host/rewards/ILocalScreens.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeLocalScreens : public ILocalScreens, public FakePartner {
public:
    explicit FakeLocalScreens(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("localScreens", std::move(journal)) {}

    void showRewards() override { note("showRewards"); }
    void showShop() override { note("showShop"); }
};

}  // namespace host::test
