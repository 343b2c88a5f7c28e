#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/core/Value.h"

namespace host {

// The virtual-currency account the game reaches through the host.
class ICoinsService {
public:
    virtual ~ICoinsService() = default;
    // Asks for the currency schemas. Without a client: has no effect.
    virtual void loadSchemas() = 0;
    // Logs in from the device. Without a client: has no effect.
    virtual void login(const std::string& deviceId, std::int32_t gameNumber) = 0;
    // Runs `afterLogin` after each successful login. Without a client: never runs it.
    virtual void setAfterLogin(std::function<void()> afterLogin) = 0;
    // Claims the install reward of the app. Without a client: has no effect.
    virtual void grantAppInstall(const std::string& appId) = 0;
    // Without a client: answers false.
    virtual bool loggedIn() = 0;
    // The account's name once logged in. Without a client: answers "".
    virtual std::string username() = 0;
    // Grants or spends; each callback (a game callback or none) hears the
    // reply on a later turn. Without a client: has no effect, neither is called.
    virtual void grant(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, rt::Value onSuccess, rt::Value onError) = 0;
    virtual void spend(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, rt::Value onSuccess, rt::Value onError) = 0;
};

}  // namespace host
