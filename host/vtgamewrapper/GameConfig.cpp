#include "host/vtgamewrapper/GameConfig.h"

namespace host {

namespace {
std::map<std::string, std::optional<std::string>>& table() {
    static std::map<std::string, std::optional<std::string>> t;
    return t;
}
}  // namespace

void GameConfig::set(const std::string& name, std::optional<std::string> value) {
    table()[name] = std::move(value);
}

std::optional<std::string> GameConfig::get(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? std::nullopt : it->second;
}

void GameConfig::clear() { table().clear(); }

const std::map<std::string, std::optional<std::string>>& GameConfig::values() { return table(); }

}  // namespace host
