/*
 * Splits a link into scheme and rest, and joins them again without loss.
 */
#include "host/vtgamewrapper/SimpleURL.h"

namespace host {

SimpleURL SimpleURL::parseString(const std::string& link) {
    auto at = link.find("://");
    if (at == std::string::npos) return SimpleURL(std::nullopt, link);
    return SimpleURL(link.substr(0, at), link.substr(at + 3));
}

std::string SimpleURL::toString() const {
    return protocol ? *protocol + "://" + rest : rest;
}

}  // namespace host
