/*
 * Journals the three steps of a cross promotion, create, show and execute, so a test can check
 * which ran and in what order.
 */
#pragma once
#include "host/crosspromotion/ICrossPromotion.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeCrossPromotion : public ICrossPromotion, public FakePartner {
public:
    explicit FakeCrossPromotion(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("crossPromotion", std::move(journal)) {}

    void create() override { note("create"); }
    void show() override { note("show"); }
    void execute() override { note("execute"); }
};

}  // namespace host::test
