#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/Value.h"

namespace vtgameapi {

// The virtual-currency account, through the host. Stateless: every
// operation is one direct call.
class CoinsAPI {
public:
    static constexpr const char* HOST_INIT = "coinsInit";
    static constexpr const char* HOST_LOGGED_IN = "coinsGetLoggedIn";
    static constexpr const char* HOST_USERNAME = "coinsGetUsername";
    static constexpr const char* HOST_GRANT = "coinsGrant";
    static constexpr const char* HOST_SPEND = "coinsSpend";

    void init(const std::string& appId, std::int32_t gameId);
    bool loggedIn() const;
    std::optional<std::string> username() const;
    // The host calls onSuccess or onError later, unless this load has gone by then.
    void grantCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, const rt::Value& onSuccess = {},
                       const rt::Value& onError = {});
    void spendCurrency(const std::string& currency, std::int32_t amount, const std::string& reason,
                       const std::string& trigger, const rt::Value& onSuccess = {},
                       const rt::Value& onError = {});
};

}  // namespace vtgameapi
