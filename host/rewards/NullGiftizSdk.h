/*
 * Answers for an absent Giftiz SDK with a button that stays invisible; the listener is dropped
 * uncalled, and only missions and clicks reach notAvailable.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/IGiftizSdk.h"

namespace host {

class NullGiftizSdk : public IGiftizSdk {
public:
    std::string buttonStatus() override { return "ButtonInvisible"; }
    void onButtonUpdate(std::function<void()>) override {}
    void resume() override {}
    void missionComplete() override { notAvailable(WHAT); }
    void buttonClicked() override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "Giftiz";
};

}  // namespace host
