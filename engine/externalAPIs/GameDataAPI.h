#pragma once
#include <functional>
#include <string>

#include "runtime/core/Value.h"

namespace engine {

// The game's own request to the maker's data server: a newsletter
// subscription. The server's address is the host's configuration variable
// "gameDataServer"; without a host or an address nothing is sent (said
// once). Replies for a module that has gone are dropped with it.
class GameDataAPI {
public:
    static constexpr const char* SERVER_VARIABLE = "gameDataServer";
    static constexpr const char* FAILED = "Failed to make request";

    // Given the parsed reply, whatever it holds, or {"error": FAILED}.
    using Callback = std::function<void(const rt::Value& reply)>;

    // Pairs game_id, email, name (only when not ""), context, in that order.
    // False when nothing was sent.
    static bool subscribe(const std::string& gameId, const std::string& email,
                          const std::string& name = "", const std::string& context = "",
                          Callback callback = {});
};

}  // namespace engine
