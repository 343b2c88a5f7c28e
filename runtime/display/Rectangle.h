/*
 * Axis-aligned rectangle kept as a corner plus a size, so right and bottom are computed on demand.
 * Emptiness drives the set operations: united() ignores an empty side, and intersects() asks
 * whether intersection() left any area.
 */
#pragma once
#include <algorithm>

#include "runtime/display/Point.h"

namespace rt {

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    Rectangle() = default;
    Rectangle(double x, double y, double w, double h) : x(x), y(y), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Written as a negated "greater than", so a NaN size counts as empty too.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    // Right and bottom edges are outside: x 0 with width 10 holds 0 but not 10.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The smallest rectangle holding both; an empty side gives the other.
    Rectangle united(const Rectangle& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rectangle intersection(const Rectangle& o) const;
    bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace rt
