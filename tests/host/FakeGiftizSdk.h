#pragma once
#include "host/rewards/IGiftizSdk.h"
#include "tests/host/FakePartner.h"

namespace host::test {

// Giftiz's SDK with a button state the test sets; update() plays the
// SDK's change notice on a later turn.
class FakeGiftizSdk : public IGiftizSdk, public FakePartner {
public:
    explicit FakeGiftizSdk(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("giftizSdk", std::move(journal)) {}

    std::string status = "ButtonNaked";

    void update(std::string next) {
        later([this, next] {
            status = next;
            if (listener_) listener_();
        });
    }
    std::string buttonStatus() override { return status; }
    void onButtonUpdate(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }
    void resume() override { note("resume"); }
    void missionComplete() override { note("missionComplete"); }
    void buttonClicked() override { note("buttonClicked"); }

private:
    std::function<void()> listener_;
};

}  // namespace host::test
