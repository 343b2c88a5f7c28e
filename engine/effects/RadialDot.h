#pragma once
#include <cstdint>
#include <memory>

#include "runtime/display/BitmapData.h"

namespace engine {

// A round dot that fades from opaque at its centre to clear at its rim.
class RadialDot {
public:
    static std::shared_ptr<rt::BitmapData> make(double radius, std::uint32_t rgb = 0xFFFFFF);
};

}  // namespace engine
