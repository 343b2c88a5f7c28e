/*
 * Declares the coins service that works through VTCoinsAPI. It has no fields: the account lives in
 * the API's static state, so separate instances see the same login and balance.
 */
#pragma once
#include "host/apis/ICoinsService.h"

namespace host {

// The coins family served by the host's own client, VTCoinsAPI.
class VTCoinsService : public ICoinsService {
public:
    void loadSchemas() override;
    void login(const std::string& deviceId, std::int32_t gameNumber) override;
    // Only one function is held: a later call replaces the earlier one.
    void setAfterLogin(std::function<void()> afterLogin) override;
    void grantAppInstall(const std::string& appId) override;
    bool loggedIn() override;
    std::string username() override;
    void grant(const std::string& currency, std::int32_t amount, const std::string& reason,
               const std::string& trigger, rt::Value onSuccess, rt::Value onError) override;
    void spend(const std::string& currency, std::int32_t amount, const std::string& reason,
               const std::string& trigger, rt::Value onSuccess, rt::Value onError) override;
};

}  // namespace host
