/*
 * Reads server base addresses from the settings, with one log notice per caller's flag when an
 * address is missing.
 */
#include "host/vtgamewrapper/ServerAddress.h"

#include "host/vtgamewrapper/ALSettings.h"
#include "runtime/core/Log.h"

namespace host {

std::string ServerAddress::trimmed(const char* key) {
    // "a//" becomes "a"; a setting of slashes alone becomes "", which get() treats as missing.
    auto base = ALSettings::getSetting(key).value_or("");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::optional<std::string> ServerAddress::get(const char* key, const std::string& notice,
                                              bool& logged) {
    auto base = trimmed(key);
    if (!base.empty()) return base;
    if (!logged) {
        logged = true;
        rt::logInfo(notice);
    }
    return std::nullopt;
}

}  // namespace host
