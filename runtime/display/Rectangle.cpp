/*
 * Clips two rectangles to their overlap; ones that merely share an edge give the default, empty
 * rectangle.
 */
#include "runtime/display/Rectangle.h"

namespace rt {

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

}  // namespace rt
