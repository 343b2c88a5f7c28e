#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace host {

// A score for a network that takes whole numbers: the fraction cut; a
// score that is no number is 0, one beyond the range the nearest end.
inline std::int64_t wholeScore(double score) {
    if (std::isnan(score)) return 0;
    constexpr double LIMIT = 9.2e18;
    if (score >= LIMIT) return std::numeric_limits<std::int64_t>::max();
    if (score <= -LIMIT) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(score));
}

}  // namespace host
