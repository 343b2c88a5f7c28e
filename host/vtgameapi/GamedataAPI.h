#pragma once
#include <cstdint>
#include <string>

#include "runtime/core/Value.h"

namespace vtgameapi {

// The maker's data server, through the host. Stateless: every operation is
// one direct call; the host calls the given functions when the server
// answers, unless this load has gone by then.
class GamedataAPI {
public:
    static constexpr const char* HOST_SUBSCRIBE = "gamedataSubscribeEmail";
    static constexpr const char* HOST_LOG_STAT = "gamedataLogStat";

    void subscribe(const std::string& email, const std::string& name = "",
                   const rt::Value& onSuccess = {}, const rt::Value& onError = {});
    void logStat(std::int32_t code, const std::string& data = "", const rt::Value& onSuccess = {},
                 const rt::Value& onError = {});
};

}  // namespace vtgameapi
