#pragma once
#include "host/social/ISocialSdk.h"
#include "tests/host/FakePartner.h"

namespace host::test {

// The social SDK: a login asked for answers on a later turn with the
// event the test chose; `send` plays any event later.
class FakeSocialSdk : public ISocialSdk, public FakePartner {
public:
    explicit FakeSocialSdk(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("socialSdk", std::move(journal)) {}

    bool deviceSupports = true;
    bool loggedIn = false;
    // What the next authenticate() answers with.
    std::string loginAnswer = LOGGED_IN;

    void send(const std::string& type) {
        later([this, type] {
            if (type == LOGGED_IN) loggedIn = true;
            if (type == LOGGED_OUT) loggedIn = false;
            if (onEvent_) onEvent_(type);
        });
    }
    bool supported() override { return deviceSupports; }
    void init(const std::string& appId, const std::string& second,
              std::function<void(const std::string&)> onEvent) override {
        note("init", {appId, second});
        onEvent_ = std::move(onEvent);
    }
    bool authenticated() override { return loggedIn; }
    void authenticate(const std::string& read, const std::string& publish) override {
        note("authenticate", {read, publish});
        send(loginAnswer);
    }
    void requestDialog(const std::string& message, const std::string& title) override {
        note("requestDialog", {message, title});
    }
    void feedDialog(const Post& p) override {
        note("feedDialog",
             {p.longTitle, p.caption, p.shortTitle, p.description, p.link, p.picture});
    }

private:
    std::function<void(const std::string&)> onEvent_;
};

}  // namespace host::test
