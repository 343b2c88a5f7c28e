/*
 * Maps linear progress to eased progress with stateless functions, and finds one by name for
 * callers that hold only a string. The curves do not clamp their input, apart from the end checks
 * in the expo ones.
 */
#include "runtime/tween/Ease.h"

#include <cmath>
#include <utility>

namespace rt {

double Ease::linear(double t) { return t; }
double Ease::quadIn(double t) { return t * t; }
double Ease::quadOut(double t) { return t * (2 - t); }
double Ease::quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double Ease::cubicIn(double t) { return t * t * t; }
double Ease::cubicOut(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double Ease::cubicInOut(double t) {
    if (t < 0.5) return 4 * t * t * t;
    double u = 2 * t - 2;
    return 0.5 * u * u * u + 1;
}
// The check gives an exact 0 at the start, where the power alone would leave about 0.001.
double Ease::expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double Ease::expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double Ease::expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
}
// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. For t = 0.5 the second arc gives 7.5625 * (0.5 - 0.5455)^2 + 0.75, about 0.766.
double Ease::bounceOut(double t) {
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double Ease::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double Ease::bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

EaseFn Ease::byName(const std::string& name) {
    static const std::pair<const char*, EaseFn> table[] = {
        {"linear", linear},       {"quadIn", quadIn},         {"quadOut", quadOut},
        {"quadInOut", quadInOut}, {"cubicIn", cubicIn},       {"cubicOut", cubicOut},
        {"cubicInOut", cubicInOut}, {"expoIn", expoIn},       {"expoOut", expoOut},
        {"expoInOut", expoInOut}, {"bounceIn", bounceIn},     {"bounceOut", bounceOut},
        {"bounceInOut", bounceInOut}};
    for (auto& [n, f] : table)
        if (name == n) return f;
    return expoOut;
}

}  // namespace rt
