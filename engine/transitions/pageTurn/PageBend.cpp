/*
 * Works out the absolute angle of five strips, each a factor times the one before, then turns them
 * into relative angles.
 */
#include "engine/transitions/pageTurn/PageBend.h"

#include <algorithm>
#include <cmath>

namespace engine {

double PageBend::factor(double degrees) {
    double f = 1.25;
    // At 102.5 degrees, halfway down the slope, the factor is 1.065.
    if (degrees > 65) f -= 0.37 * (degrees - 65) / (140 - 65);
    return f;
}

std::array<double, 5> PageBend::angles(double degrees) {
    const double turn = std::clamp(degrees, 0.0, 180.0);
    const double f = factor(turn);
    std::array<double, 5> b{};
    b[0] = -turn * DEG_TO_RAD;
    for (std::size_t i = 1; i < b.size(); ++i) b[i] = b[i - 1] * f;
    // Past 140 degrees the bends flatten until the page lies turned over.
    if (turn >= 140)
        for (double& v : b) v -= (180 * DEG_TO_RAD - std::fabs(v)) * (turn - 140) / (180 - 140);
    // Runs from the end so that b[i - 1] is still absolute when subtracted: 40 and 50 degrees
    // become 40 and 10.
    for (std::size_t i = b.size() - 1; i >= 1; --i) b[i] -= b[i - 1];
    return b;
}

}  // namespace engine
