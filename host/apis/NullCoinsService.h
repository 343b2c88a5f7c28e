/*
 * Fills the coins interface without a client: the account stays logged out with an empty name, and
 * most actions report notAvailable.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/apis/ICoinsService.h"

namespace host {

class NullCoinsService : public ICoinsService {
public:
    void loadSchemas() override { notAvailable(WHAT); }
    void login(const std::string&, std::int32_t) override { notAvailable(WHAT); }
    // The function is dropped, since no login can succeed here.
    void setAfterLogin(std::function<void()>) override { notAvailable(WHAT); }
    void grantAppInstall(const std::string&) override {}
    bool loggedIn() override { return false; }
    std::string username() override { return ""; }
    void grant(const std::string&, std::int32_t, const std::string&, const std::string&, rt::Value,
               rt::Value) override {
        // Both callbacks are left uncalled, so a caller must not wait for a reply.
        notAvailable(WHAT);
    }
    void spend(const std::string&, std::int32_t, const std::string&, const std::string&, rt::Value,
               rt::Value) override {
        notAvailable(WHAT);
    }

private:
    static constexpr const char* WHAT = "coins client";
};

}  // namespace host
