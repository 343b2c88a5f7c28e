/*
 * Plain x and y pair with exact equality and no tolerance; std::hypot keeps squaring from
 * overflowing in lengths and distances.
 */
#pragma once
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
    Point() = default;
    Point(double x, double y) : x(x), y(y) {}
    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

}  // namespace rt
