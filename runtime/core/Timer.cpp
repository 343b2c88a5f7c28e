/*
 * Turns a Loop interval into counted TIMER events and cancels it once the repeat count is reached.
 * A non-zero task_ means the timer is running.
 */
#include "runtime/core/Timer.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (task_) return;
    std::weak_ptr<int> alive = alive_;
    task_ = Loop::instance().setInterval(delay_, [this, alive] {
        if (!alive.expired()) tick();
    });
}

void Timer::stop() {
    if (task_) Loop::instance().cancel(task_);
    task_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (task_) {
        stop();
        start();
    }
}

void Timer::tick() {
    ++count_;
    std::weak_ptr<int> alive = alive_;
    Event ev(EventType::TIMER);
    dispatchEvent(ev);
    // A listener may have destroyed this timer, so no member may be touched before this check.
    if (alive.expired()) return;
    if (repeat_ > 0 && count_ >= repeat_) {
        // Stopping first lets a TIMER_COMPLETE listener call start(), which does nothing while
        // task_ is set.
        stop();
        Event done(EventType::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
