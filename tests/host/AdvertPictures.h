#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"

namespace host::test {

// A plain PNG of the size, as a server or a package would hold it.
inline std::string pngOf(int width, int height, std::uint32_t argb = 0xFF3366CC) {
    auto picture = rt::BitmapData::create(width, height, true);
    picture->fillRect(rt::Rectangle(0, 0, width, height), argb);
    std::vector<std::uint8_t> bytes;
    picture->encodePng(bytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace host::test
