/*
 * Sends sign-ups and statistics to the host as single named calls through VTGameAPI, with both
 * reply functions wrapped so that a late answer cannot reach a game that has been disposed.
 */
#include "host/vtgameapi/GamedataAPI.h"

#include "host/vtgameapi/VTGameAPI.h"

namespace vtgameapi {

void GamedataAPI::subscribe(const std::string& email, const std::string& name,
                            const rt::Value& onSuccess, const rt::Value& onError) {
    VTGameAPI::apiCall(HOST_SUBSCRIBE, {email, name, VTGameAPI::guardCallback(onSuccess),
                                        VTGameAPI::guardCallback(onError)});
}

// Returns without a result; an outcome can only come through the callbacks.
void GamedataAPI::logStat(std::int32_t code, const std::string& data, const rt::Value& onSuccess,
                          const rt::Value& onError) {
    VTGameAPI::apiCall(HOST_LOG_STAT, {code, data, VTGameAPI::guardCallback(onSuccess),
                                       VTGameAPI::guardCallback(onError)});
}

}  // namespace vtgameapi
