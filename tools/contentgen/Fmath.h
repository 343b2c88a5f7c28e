#pragma once
// Elementary functions built only from IEEE basic operations, so every
// machine computes the same bits (libm results differ between versions).
#include <cmath>
#include <cstdint>

namespace tools::fmath {

inline constexpr double kPi = 3.14159265358979323846;

inline double floorD(double v) {
    double t = static_cast<double>(static_cast<int64_t>(v));
    return t > v ? t - 1.0 : t;
}

// sin on [-pi, pi] via a Taylor series after reduction; accurate to ~1e-12.
inline double sinD(double x) {
    double k = floorD(x / (2 * kPi) + 0.5);
    x -= k * 2 * kPi;
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n < 12; ++n) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
inline double cosD(double x) { return sinD(x + kPi / 2); }

inline double expD(double x) {
    if (x < -700) return 0.0;
    double k = floorD(x / 0.69314718055994530942 + 0.5);
    double r = x - k * 0.69314718055994530942;
    double term = 1, sum = 1;
    for (int n = 1; n < 18; ++n) {
        term *= r / n;
        sum += term;
    }
    int ki = static_cast<int>(k);
    double p = 1;
    double b = ki >= 0 ? 2.0 : 0.5;
    for (int i = 0, n = ki >= 0 ? ki : -ki; i < n; ++i) p *= b;
    return sum * p;
}

inline double sqrtD(double v) { return v > 0 ? std::sqrt(v) : 0.0; }  // correctly rounded by IEEE
inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double smooth(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace tools::fmath
