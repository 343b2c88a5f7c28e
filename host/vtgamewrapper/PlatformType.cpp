/*
 * Maps a platform id to its text by table lookup.
 */
#include "host/vtgamewrapper/PlatformType.h"

namespace host {

std::string PlatformType::platformToString(std::int32_t id) {
    // The position is the id, so rows must follow the constants' order: 6 gives "googleplay", 17
    // gives "unknown".
    static const char* const names[] = {
        "nook",  "amazon", "desktop", "samsung", "appworld", "nabi",    "googleplay", "ark",
        "snappcloud", "ios", "meep", "mobiroo", "tstore",   "synapsy", "appebee",    "mobile8",
        "opera"};
    if (id < 0 || id >= static_cast<std::int32_t>(sizeof(names) / sizeof(names[0]))) {
        return "unknown";
    }
    return names[id];
}

}  // namespace host
