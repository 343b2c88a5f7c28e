/*
 * Plays the coins server under a test's control. Login, grant and spend are journaled and answer
 * nothing by themselves; the test then calls acceptLogin() or succeed() to send the reply on a
 * later turn, as a real server would.
 */
#pragma once
#include "host/apis/ICoinsService.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeCoins : public ICoinsService, public FakePartner {
public:
    explicit FakeCoins(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("coins", std::move(journal)) {}

    // One grant or spend as asked, with the callbacks it was handed.
    struct Change {
        std::string currency;
        std::int32_t amount;
        std::string reason, trigger;
        rt::Value onSuccess, onError;
    };
    // Grants and spends share this list in call order; succeed() takes an index into it, so the
    // first change is 0.
    std::vector<Change> changes;
    bool isLoggedIn = false;
    std::string name;

    // The server accepts the login: the account is known and, on a later
    // turn, the after-login callback runs.
    void acceptLogin(const std::string& username) {
        // The account is known at once; the after-login callback alone waits for a later turn.
        isLoggedIn = true;
        name = username;
        later([afterLogin = afterLogin_] {
            if (afterLogin) afterLogin();
        });
    }
    // The reply to a change, on a later turn.
    void succeed(std::size_t change, rt::Value reply) {
        // at() throws straight away for an index that was never asked. The callback is copied, so
        // changes added before the reply runs can't disturb it.
        later([callback = changes.at(change).onSuccess, reply] {
            if (callback.isCallback()) callback.call({reply});
        });
    }

    void loadSchemas() override { note("loadSchemas"); }
    void login(const std::string& deviceId, std::int32_t gameNumber) override {
        note("login", {deviceId, std::to_string(gameNumber)});
    }
    void setAfterLogin(std::function<void()> afterLogin) override {
        note("setAfterLogin");
        afterLogin_ = std::move(afterLogin);
    }
    void grantAppInstall(const std::string& appId) override { note("grantAppInstall", {appId}); }
    bool loggedIn() override { return isLoggedIn; }
    std::string username() override { return name; }
    void grant(const std::string& currency, std::int32_t amount, const std::string& reason,
               const std::string& trigger, rt::Value onSuccess, rt::Value onError) override {
        change("grant", {currency, amount, reason, trigger, onSuccess, onError});
    }
    void spend(const std::string& currency, std::int32_t amount, const std::string& reason,
               const std::string& trigger, rt::Value onSuccess, rt::Value onError) override {
        change("spend", {currency, amount, reason, trigger, onSuccess, onError});
    }

private:
    std::function<void()> afterLogin_;

    void change(const char* method, Change c) {
        // Journaled before the move, which would leave the texts empty.
        note(method, {c.currency, std::to_string(c.amount), c.reason, c.trigger});
        changes.push_back(std::move(c));
    }
};

}  // namespace host::test
