#pragma once
#include <cstdint>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Loop.h"

namespace rt {

// A repeating timer object that dispatches TIMER every `delay` ms and
// TIMER_COMPLETE after `repeatCount` ticks (0: forever).
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();  // stop and set currentCount to 0
    bool running() const { return task_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }
    void setRepeatCount(int n) { repeat_ = n; }

private:
    void tick();
    double delay_;
    int repeat_;
    int count_ = 0;
    TaskId task_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace rt
