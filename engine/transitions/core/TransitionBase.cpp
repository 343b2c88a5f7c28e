/*
 * Turns the loop's clock into a progress value for the transitions and eases it; startClock() has
 * to come before progress() means anything.
 */
#include "engine/transitions/core/TransitionBase.h"

#include <cmath>

#include "engine/TransitionManager.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Value.h"

namespace engine {

double TransitionBase::cubicInterpolate(double t) {
    double u = 2 * t;
    if (u < 1) return 0.5 * u * u * u;
    // At t = 0.75, v is -0.5 and the result 0.9375, the mirror of 0.0625 at t = 0.25.
    double v = u - 2;
    return 0.5 * (v * v * v + 2);
}

double TransitionBase::quadInterpolate(double t) {
    double u = 2 * t;
    if (u < 1) return 0.5 * u * u;
    double v = u - 1;
    return -0.5 * (v * (v - 2) - 1);
}

void TransitionBase::startClock(int durationMs) {
    start_ = rt::Loop::instance().now();
    duration_ = durationMs;
}

int TransitionBase::scaledDuration(double factor) const {
    double seconds = manager_ ? manager_->transitionTime : 1.0;
    return rt::toInt32(seconds * factor);
}

double TransitionBase::progress() const {
    if (duration_ <= 0) return 2;
    double t = (rt::Loop::instance().now() - start_) / duration_;
    // A NaN compares false with > 1, so passing it on would keep the run from ending.
    return std::isnan(t) ? 2 : t;
}

}  // namespace engine
