#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/core/Scope.h"

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
    virtual bool isManual() const { return false; }
};

class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Time moves only when a test says so.
class ManualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    bool isManual() const override { return true; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }

private:
    double now_ = 0;
};

using TaskId = std::uint64_t;

// The one event loop. A turn runs, in order: input, due timers, the
// per-frame event broadcast, tweens, network and load completions, the
// "later" queue, rendering. Work queued with later() during a turn runs on
// the next turn, never inside the call that queued it. TurnEnd hooks run
// last, after the objects kept to the turn's end are released, and only at
// the end of an outermost turn: nothing drawn or called is under way then.
class Loop {
public:
    enum class Phase { Input, Timers, Frame, Tweens, Network, Later, Render, TurnEnd };

    static Loop& instance();
    // Replaces the process loop (tests give each case a fresh one).
    static void reset(std::shared_ptr<Clock> clock = nullptr);

    explicit Loop(std::shared_ptr<Clock> clock = nullptr);
    ~Loop();

    Clock& clock() { return *clock_; }
    ManualClock* manualClock();
    double now() const { return clock_->nowMs(); }

    void setFrameRate(double fps);
    double frameRate() const { return fps_; }
    double frameMs() const { return 1000.0 / fps_; }
    std::uint64_t frameCount() const { return frames_; }

    TaskId setTimeout(double ms, std::function<void()> fn);
    TaskId setInterval(double ms, std::function<void()> fn);
    void cancel(TaskId id);
    bool isPending(TaskId id) const;
    void later(std::function<void()> fn);

    // A hook runs once a turn in its phase (Input, Tweens, Network, Render).
    TaskId addHook(Phase phase, std::function<void()> fn);
    void removeHook(TaskId id);
    // Revokers are told when a scope is revoked (services drop what they hold for it).
    TaskId addRevoker(std::function<void(ScopeId)> fn);
    void removeRevoker(TaskId id);
    void revokeScope(ScopeId scope);
    // Revokes the scope and releases its kept objects under it, again and
    // again while that leaves anything of it behind (a destructor may queue
    // more). For a module about to close: true when nothing of it is left.
    bool drainScope(ScopeId scope);
    // Timers, hooks, later-queue entries, kept objects and listeners the
    // scope still holds.
    std::size_t heldBy(ScopeId scope) const;

    // Keeps an object alive until the current turn has finished; for
    // objects dropped inside their own handler. It is released under the
    // scope that kept it, so whatever its destructor queues has that owner.
    void keepUntilTurnEnd(std::shared_ptr<void> p);

    // One whole turn at the clock's present time.
    void turn();
    // Manual clock: steps the time by ms, firing timers at their exact due
    // times (no frame broadcast); then runs the later queue.
    void advance(double ms);
    // Manual clock: n frames, each advancing one frame period then a turn.
    void runFrames(int n);
    // Real clock: turns at the frame rate until quit(). Between turns it
    // sleeps until the next frame is due, or, with a waiter, waits in it.
    void run();
    // Waits up to ms for input and answers whether some arrived; run() then
    // takes it at once (the input hooks) and goes on waiting for the frame.
    void setWaiter(std::function<bool(double ms)> fn) { waiter_ = std::move(fn); }
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Ends run() when true is returned (e.g. a script finished).
    void setIdleCheck(std::function<bool()> fn) { idleCheck_ = std::move(fn); }

private:
    struct Timer {
        TaskId id;
        double due;
        double period;  // 0 for one-shot
        std::uint64_t seq;
        ScopeId scope;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Hook {
        TaskId id;
        Phase phase;
        ScopeId scope;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct Deferred {
        ScopeId scope;
        std::function<void()> fn;
    };
    struct Kept {
        ScopeId scope;
        std::shared_ptr<void> object;
    };

    std::shared_ptr<Clock> clock_;
    double fps_ = 30;
    std::uint64_t frames_ = 0;
    int turnDepth_ = 0;
    TaskId nextId_ = 1;
    std::uint64_t seq_ = 0;
    std::map<TaskId, Timer> timers_;
    std::vector<Hook> hooks_;
    std::map<TaskId, std::function<void(ScopeId)>> revokers_;
    std::vector<Deferred> later_;
    // The later-queue batches being run (nested when a deferred call runs
    // turns itself); revoking a scope empties its entries not yet run.
    std::vector<std::vector<Deferred>*> runningLater_;
    std::vector<Kept> keep_;
    bool quit_ = false;
    std::function<bool()> idleCheck_;
    std::function<bool(double)> waiter_;

    TaskId addTimer(double ms, double period, std::function<void()> fn);
    const Timer* earliest(double limit, bool inclusive, const std::vector<TaskId>& skip) const;
    void fire(const Timer& due, double rescheduleFloor);
    void stepManualTo(double target, bool inclusive);
    void runHooks(Phase phase);
    void runLater();
    void waitUntil(double due);
    void releaseKept();
};

}  // namespace rt
