#pragma once
#include <cstdint>
#include <string>

namespace host {

// The store or device family a build reports to the game and the servers.
class PlatformType {
public:
    PlatformType() = delete;

    static constexpr std::int32_t NOOK = 0;
    static constexpr std::int32_t AMAZON = 1;
    static constexpr std::int32_t DESKTOP = 2;
    static constexpr std::int32_t SAMSUNG = 3;
    static constexpr std::int32_t APPWORLD = 4;
    static constexpr std::int32_t NABI = 5;
    static constexpr std::int32_t GOOGLEPLAY = 6;
    static constexpr std::int32_t ARK = 7;
    static constexpr std::int32_t SNAPPCLOUD = 8;
    static constexpr std::int32_t IOS = 9;
    static constexpr std::int32_t MEEP = 10;
    static constexpr std::int32_t MOBIROO = 11;
    static constexpr std::int32_t TSTORE = 12;
    static constexpr std::int32_t SYNAPSY = 13;
    static constexpr std::int32_t APPEBEE = 14;
    static constexpr std::int32_t MOBILE8 = 15;
    static constexpr std::int32_t OPERA = 16;

    // "unknown" for any other id.
    static std::string platformToString(std::int32_t id);
};

}  // namespace host
