#pragma once
#include <string>

namespace rt {

// Easing curves: progress 0..1 in, eased progress out.
using EaseFn = double (*)(double);

class Ease {
public:
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    // "linear", "quadIn", "cubicOut", "bounceInOut", ...; unknown names give expoOut.
    static EaseFn byName(const std::string& name);
};

}  // namespace rt
