#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/net/Url.h"

namespace host {

// Statistics and newsletter subscriptions to the game-data server. Every
// request is a GET of "/api/<method>" with percent-encoded pairs; replies
// are JSON. With no server address set nothing is sent (logged once).
class VTGameDataAPI {
public:
    VTGameDataAPI() = delete;

    static constexpr std::int32_t STAT_APP_STARTED = 1;
    static constexpr std::int32_t STAT_APP_ERROR = 2;
    static constexpr std::int32_t STAT_MOREGAMES_OPEN = 3;
    static constexpr std::int32_t STAT_MOREGAMES_FOLLOW_LINK = 4;
    static constexpr std::int32_t STAT_ADVERT_FOLLOW = 5;
    static constexpr std::int32_t STAT_HANDLE_URL = 6;
    static constexpr std::int32_t STAT_OPEN_APP_PURCHASE_PAGE = 7;
    static constexpr std::int32_t STAT_GAME_PLAY = 8;
    static constexpr std::int32_t STAT_ADVERT_VIEW = 9;
    static constexpr std::int32_t STAT_COMBOGAME_LOAD = 31;
    static constexpr std::int32_t STAT_COMBOGAME_UNLOAD = 32;
    // The device id statistic sent right after start-up has none of its own.
    static constexpr std::int32_t STAT_DEVICE_ID = 36;

    static constexpr const char* NOT_INITIALIZED = "GameData API not initialized";

    // Called with the parsed reply; an error reply or a failure carries a member "error".
    using Handler = std::function<void(const rt::Value&)>;

    static void init(const std::string& gameId, const std::string& deviceId,
                     const std::string& context, bool comboGame = false);
    // False when nothing was sent: before init (an error naming that) or
    // without a server address.
    static bool logStat(std::int32_t stat, const std::string& data = "", Handler onSuccess = {},
                        Handler onError = {});
    static bool subscribe(const std::string& email, const std::string& name = "",
                          Handler onSuccess = {}, Handler onError = {});

    static void comboGameLoaded(const std::string& id);
    static void unloadComboGame();

    // The server's base address without a trailing "/"; nothing (logged
    // once) when the build sets none. The other requests to this server use it too.
    static std::optional<std::string> serverAddress();

    static const std::string& gameId();
    static const std::string& deviceId();
    static const std::string& context();
    static bool comboGame();
    static bool initialized();
    // Back to the state before init (tests and a fresh start).
    static void reset();

private:
    static bool send(const std::string& method, rt::QueryPairs pairs, Handler onSuccess,
                     Handler onError);
};

}  // namespace host
