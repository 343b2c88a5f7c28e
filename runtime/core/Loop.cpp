/*
 * Drives timers, phase hooks, deferred calls and the frame broadcast in turns, on a real or a
 * manual clock. Timers, hooks and deferred calls record the scope they were registered in and run
 * under it again, so what they register has the same owner and revoking the scope finds it.
 * Callbacks may add, cancel or revoke while the loop iterates, so it works from copies, snapshots
 * and moved batches. An exception from a callback is reported and the turn goes on.
 */
#include "runtime/core/Loop.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <thread>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Log.h"
#include "runtime/core/UncaughtErrors.h"

namespace rt {
namespace {

std::unique_ptr<Loop>& slot() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

void guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        UncaughtErrors::report(what);
    }
}

}  // namespace

double RealClock::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

Loop& Loop::instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<Loop>();
    return *s;
}

void Loop::reset(std::shared_ptr<Clock> clock) {
    auto& s = slot();
    s.reset();
    s = std::make_unique<Loop>(std::move(clock));
}

Loop::Loop(std::shared_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<RealClock>()) {}

Loop::~Loop() = default;

ManualClock* Loop::manualClock() {
    // The cast relies on isManual being true only for ManualClock and types derived from it.
    return clock_->isManual() ? static_cast<ManualClock*>(clock_.get()) : nullptr;
}

void Loop::setFrameRate(double fps) {
    // Both bounds are exclusive and NaN fails the test too, so frameMs never divides by zero and
    // stays above 1 ms.
    if (fps > 0 && fps < 1000) fps_ = fps;
}

TaskId Loop::addTimer(double ms, double period, std::function<void()> fn) {
    TaskId id = nextId_++;
    // The negated test also turns NaN into 0; a NaN due time would defeat the comparisons in
    // earliest.
    if (!(ms >= 0)) ms = 0;
    timers_[id] =
        Timer{id,     now() + ms,       period,
              seq_++, Scope::current(), std::make_shared<std::function<void()>>(std::move(fn))};
    return id;
}

TaskId Loop::setTimeout(double ms, std::function<void()> fn) {
    return addTimer(ms, 0, std::move(fn));
}

TaskId Loop::setInterval(double ms, std::function<void()> fn) {
    // A period of 0 would spin; the shortest period is one millisecond.
    return addTimer(ms, std::max(ms, 1.0), std::move(fn));
}

void Loop::cancel(TaskId id) { timers_.erase(id); }
bool Loop::isPending(TaskId id) const { return timers_.count(id) > 0; }

void Loop::later(std::function<void()> fn) { later_.push_back({Scope::current(), std::move(fn)}); }

TaskId Loop::addHook(Phase phase, std::function<void()> fn) {
    TaskId id = nextId_++;
    hooks_.push_back(
        {id, phase, Scope::current(), std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Loop::removeHook(TaskId id) {
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
        hooks_.end());
}

TaskId Loop::addRevoker(std::function<void(ScopeId)> fn) {
    TaskId id = nextId_++;
    revokers_[id] = std::move(fn);
    return id;
}

void Loop::removeRevoker(TaskId id) { revokers_.erase(id); }

void Loop::revokeScope(ScopeId scope) {
    if (scope == 0) return;
    for (auto it = timers_.begin(); it != timers_.end();)
        it = it->second.scope == scope ? timers_.erase(it) : std::next(it);
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                [scope](const Hook& h) { return h.scope == scope; }),
                 hooks_.end());
    later_.erase(std::remove_if(later_.begin(), later_.end(),
                                [scope](const Deferred& d) { return d.scope == scope; }),
                 later_.end());
    // The entry running now was moved out of its batch and finishes.
    for (auto* batch : runningLater_)
        for (auto& d : *batch)
            if (d.scope == scope) d.fn = nullptr;
    // Copied because a revoker may add or remove revokers while this runs.
    auto revokers = revokers_;
    for (auto& entry : revokers) {
        auto& fn = entry.second;
        guarded("revoker", [&] { fn(scope); });
    }
    EventDispatcher::revokeScope(scope);
}

std::size_t Loop::heldBy(ScopeId scope) const {
    if (scope == 0) return 0;
    std::size_t n = 0;
    for (auto& [id, t] : timers_) n += t.scope == scope;
    for (auto& h : hooks_) n += h.scope == scope;
    for (auto& d : later_) n += d.scope == scope;
    // An entry whose function is empty has been started or revoked and no longer counts.
    for (auto* batch : runningLater_)
        for (auto& d : *batch) n += d.scope == scope && d.fn;
    for (auto& k : keep_) n += k.scope == scope;
    return n + EventDispatcher::heldBy(scope);
}

bool Loop::drainScope(ScopeId scope) {
    if (scope == 0) return true;
    // Whatever the released objects register on their way out is the scope's too.
    ScopeGuard guard(scope);
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        revokeScope(scope);
        // The scope's objects leave keep_ before they are destroyed, since a destructor may keep
        // more and change the vector. Whatever it registers falls to this scope through the guard,
        // shows up in heldBy and leads to another round.
        std::vector<Kept> kept;
        auto mine = std::stable_partition(keep_.begin(), keep_.end(),
                                          [scope](const Kept& k) { return k.scope != scope; });
        std::move(mine, keep_.end(), std::back_inserter(kept));
        keep_.erase(mine, keep_.end());
        kept.clear();
        if (heldBy(scope) == 0) return true;
    }
    return false;
}

void Loop::keepUntilTurnEnd(std::shared_ptr<void> p) {
    if (p) keep_.push_back({Scope::current(), std::move(p)});
}

void Loop::releaseKept() {
    // Each under its own scope; a destructor may keep more.
    while (!keep_.empty()) {
        std::vector<Kept> batch = std::move(keep_);
        keep_.clear();
        for (auto& k : batch) {
            ScopeGuard guard(k.scope);
            // Reset here rather than with the batch, so the destructor runs while the guard is in
            // force.
            k.object.reset();
        }
    }
}

// Ties on the due time go to the lower seq, so timers due together fire in the order they were
// scheduled. The pointer leads into timers_ and is good only until that timer is erased.
const Loop::Timer* Loop::earliest(double limit, bool inclusive,
                                  const std::vector<TaskId>& skip) const {
    const Timer* best = nullptr;
    for (auto& [id, t] : timers_) {
        if (inclusive ? t.due > limit : t.due >= limit) continue;
        if (std::find(skip.begin(), skip.end(), id) != skip.end()) continue;
        if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
    }
    return best;
}

// The reference leads into timers_, so the timer is copied before anything is erased or called. It
// is rescheduled or erased before its callback runs, which lets an interval cancel itself from
// inside. With due 100, period 10 and a floor of 175 it is next due at 175; a floor of 0 gives
// 110.
void Loop::fire(const Timer& due, double rescheduleFloor) {
    Timer t = due;
    if (t.period > 0) {
        auto& live = timers_[t.id];
        live.due = std::max(t.due + t.period, rescheduleFloor);
        live.seq = seq_++;
    } else {
        timers_.erase(t.id);
    }
    ScopeGuard guard(t.scope);
    guarded("timer", *t.fn);
}

// Time is set to each timer's due time before it fires, so the callback reads that time and new
// timers count from it. Going from 0 to 100, an interval of 30 fires at 30, 60 and 90, then time
// moves to 100. An overdue timer fires without turning time back.
void Loop::stepManualTo(double target, bool inclusive) {
    ManualClock* mc = manualClock();
    while (const Timer* t = earliest(target, inclusive, {})) {
        if (t->due > mc->nowMs()) mc->set(t->due);
        fire(*t, 0);
    }
    mc->set(target);
}

// A hook added during the phase waits for its next run; one removed by an earlier hook is skipped,
// because hooks_ is looked up again before each call.
void Loop::runHooks(Phase phase) {
    std::vector<Hook> snap;
    for (auto& h : hooks_)
        if (h.phase == phase) snap.push_back(h);
    for (auto& h : snap) {
        bool still =
            std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
        if (!still) continue;
        ScopeGuard guard(h.scope);
        guarded("loop hook", *h.fn);
    }
}

void Loop::runLater() {
    std::vector<Deferred> batch = std::move(later_);
    later_.clear();
    // Lets revokeScope and heldBy reach the entries of this batch that have not run yet.
    runningLater_.push_back(&batch);
    for (auto& entry : batch) {
        if (!entry.fn) continue;  // revoked while the batch ran
        Deferred d = std::move(entry);
        // A moved-from std::function has no specified content, so it is emptied by hand; a null fn
        // is what marks an entry as done.
        entry.fn = nullptr;
        ScopeGuard guard(d.scope);
        guarded("deferred call", d.fn);
        d.fn = nullptr;  // its captures go under its own scope
    }
    runningLater_.pop_back();
}

void Loop::turn() {
    ++turnDepth_;
    runHooks(Phase::Input);
    // Read once, so slow callbacks do not make further timers due within this turn.
    double t = now();
    // Each timer fires at most once a turn on the real clock; a repeating
    // timer that fell behind drops its backlog rather than bursting.
    std::vector<TaskId> fired;
    while (const Timer* tm = earliest(t, true, fired)) {
        fired.push_back(tm->id);
        fire(*tm, clock_->isManual() ? 0 : t);
    }
    ++frames_;
    guarded("frame broadcast", [] { EventDispatcher::broadcastEnterFrame(); });
    runHooks(Phase::Frame);
    runHooks(Phase::Tweens);
    runHooks(Phase::Network);
    runLater();
    runHooks(Phase::Later);
    runHooks(Phase::Render);
    releaseKept();
    if (--turnDepth_ == 0) runHooks(Phase::TurnEnd);
}

void Loop::advance(double ms) {
    ManualClock* mc = manualClock();
    if (!mc) return;
    stepManualTo(mc->nowMs() + ms, true);
    runLater();
    releaseKept();
}

// At 25 fps a frame is 40 ms: a timer due 39 ms on fires while time is stepped, one due at exactly
// 40 fires in the turn, after the input hooks.
void Loop::runFrames(int n) {
    ManualClock* mc = manualClock();
    for (int i = 0; i < n; ++i) {
        // Timers inside the frame period fire at their own times first.
        if (mc) stepManualTo(mc->nowMs() + frameMs(), false);
        turn();
    }
}

void Loop::waitUntil(double due) {
    // Timers and tweens are taken in turns, so the next frame is the next
    // thing due; input that comes sooner is handled as it comes.
    for (double wait = due - now(); wait > 0 && !quit_; wait = due - now()) {
        if (!waiter_) {
            // Without a waiter the wait is one sleep, so a quit() made meanwhile takes effect when
            // it ends.
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
            return;
        }
        if (waiter_(wait)) {
            runHooks(Phase::Input);
            releaseKept();
        }
    }
}

void Loop::run() {
    quit_ = false;
    double next = now();
    while (!quit_) {
        turn();
        if (idleCheck_ && idleCheck_()) break;
        // The deadline moves by whole periods, so a small delay is made up by shorter waits. At 20
        // fps, being 30 ms behind keeps the schedule and the next turn starts at once; 300 ms
        // behind restarts it from now.
        next += frameMs();
        if (next - now() < -250) next = now();  // far behind (a stall): do not try to catch up
        waitUntil(next);
    }
}

}  // namespace rt
