#pragma once
#include <array>

namespace engine {

// The bend of a turning page: how far each strip of the chain turns
// relative to the one before it, for a page turned A degrees (0 to 180).
class PageBend {
public:
    static constexpr double DEG_TO_RAD = 0.0174532;  // as the turn was tuned, not exactly pi / 180
    static constexpr double RAD_TO_DEG = 57.2957795;

    // 1.25 up to 65 degrees, then falling to 0.88 at 140.
    static double factor(double degrees);
    // Five relative angles in radians; the first is the first strip's own.
    static std::array<double, 5> angles(double degrees);
};

}  // namespace engine
