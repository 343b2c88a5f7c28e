/*
 * Writes overlay, mission and button calls to the journal under "giftiz"; overlayShown(true)
 * becomes "giftiz.overlayShown true", while the stage handed to createOverlay is not recorded.
 */
#pragma once
#include "host/rewards/IGiftiz.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeGiftiz : public IGiftiz, public FakePartner {
public:
    explicit FakeGiftiz(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("giftiz", std::move(journal)) {}

    void createOverlay(const rt::StagePtr&) override { note("createOverlay"); }
    void missionComplete() override { note("missionComplete"); }
    void buttonAction() override { note("buttonAction"); }
    void overlayShown(bool shown) override { note("overlayShown", {flag(shown)}); }
};

}  // namespace host::test
