#pragma once
#include <optional>
#include <string>

namespace host {

// A server's base address as a descriptor setting gives it. The clients
// keep the "already said" flag in their own resettable state, so a fresh
// start logs the missing address again.
class ServerAddress {
public:
    ServerAddress() = delete;

    // The setting without its trailing "/"s; "" when unset or empty.
    static std::string trimmed(const char* key);
    // The trimmed address; nothing when there is none, and then `notice` is
    // logged once: the first time `logged` is false (it becomes true).
    static std::optional<std::string> get(const char* key, const std::string& notice, bool& logged);
};

}  // namespace host
