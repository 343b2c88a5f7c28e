#pragma once
#include <map>
#include <optional>
#include <string>

namespace host {

// The host configuration variables the setting "var" carries, read by the
// game by name.
class GameConfig {
public:
    GameConfig() = delete;

    // A later value for the same name replaces the earlier one; nothing
    // stores the name without a value.
    static void set(const std::string& name, std::optional<std::string> value);
    // The text of the name; nothing for an unknown name or one without a value.
    static std::optional<std::string> get(const std::string& name);
    static void clear();
    static const std::map<std::string, std::optional<std::string>>& values();
};

}  // namespace host
