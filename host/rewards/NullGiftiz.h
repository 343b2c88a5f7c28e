/*
 * Stands in where there is no Giftiz overlay: each call ignores its arguments and passes the same
 * name, WHAT, to notAvailable.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/IGiftiz.h"

namespace host {

class NullGiftiz : public IGiftiz {
public:
    void createOverlay(const rt::StagePtr&) override { notAvailable(WHAT); }
    void missionComplete() override { notAvailable(WHAT); }
    void buttonAction() override { notAvailable(WHAT); }
    void overlayShown(bool) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "Giftiz overlay";
};

}  // namespace host
