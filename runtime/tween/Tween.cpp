/*
 * Animates numbers through getter and setter pairs, driven once per loop pass by tick. The factory
 * methods build a tween and schedule it into a shared registry; tick begins it when its delay is
 * over, steps it until its time is up, then runs the completion callback and schedules the tweens
 * queued behind it. Properties are matched between tweens by owner address and name. Callbacks may
 * start or cancel tweens at any point, so loops that can reach them walk copies of the lists.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/core/Log.h"
#include "runtime/core/UncaughtErrors.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapFilter.h"

namespace rt {

struct TweenRegistry {
    // These strong references keep a scheduled tween alive even when the caller drops the returned
    // pointer.
    std::vector<std::shared_ptr<Tween>> active;
    std::weak_ptr<int> token;

    void ensureHooks() {
        // The two callbacks below hold the only lasting references to the token. While the loop
        // keeps either of them, nothing is registered twice; once both are gone, the next schedule
        // registers them again.
        if (!token.expired()) return;
        auto t = std::make_shared<int>(0);
        token = t;
        // The hooks serve tweens of every scope, so they are registered under scope 0 and not
        // under that of the tween that happened to come first.
        ScopeGuard outside(0);
        Loop::instance().addHook(Loop::Phase::Tweens, [t] { Tween::tick(); });
        Loop::instance().addRevoker([t](ScopeId scope) {
            // A copy is walked because cancel erases from the active list.
            auto snapshot = TweenRegistry::get().active;
            for (auto& tw : snapshot)
                if (tw->scope_ == scope) tw->cancel();
        });
    }
    void remove(const Tween* t) {
        active.erase(std::remove_if(active.begin(), active.end(), [t](auto& p) { return p.get() == t; }),
                     active.end());
    }
    static TweenRegistry& get() {
        static TweenRegistry r;
        return r;
    }
};

namespace {

// An exception from a callback is reported here and goes no further, so the other tweens of the
// same tick still get their turn.
void guarded(const char* what, const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        UncaughtErrors::report(std::string("tween ") + what);
    }
}

}  // namespace

std::shared_ptr<Tween> Tween::make(double durationMs, Options options, std::weak_ptr<void> guard) {
    std::shared_ptr<Tween> t(new Tween());
    // A zero, negative, infinite or NaN duration becomes 0, which step treats as complete on the
    // first step.
    t->duration_ = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0;
    if (!options.ease) options.ease = Ease::expoOut;
    if (!std::isfinite(options.delay) || options.delay < 0) options.delay = 0;
    t->options_ = std::move(options);
    t->scope_ = Scope::current();
    // An empty weak pointer also counts as expired. The flag keeps a tween made without a guard
    // from being cancelled at its first step.
    t->guarded_ = !guard.expired();
    t->guard_ = std::move(guard);
    return t;
}

void Tween::schedule() {
    auto& reg = TweenRegistry::get();
    reg.ensureHooks();
    state_ = State::Waiting;
    startAt_ = Loop::instance().now() + options_.delay;
    reg.active.push_back(shared_from_this());
}

std::shared_ptr<Tween> Tween::to(const std::shared_ptr<DisplayObject>& target, double durationMs, Props props,
                                 Options options) {
    auto t = make(durationMs, std::move(options), target);
    if (!target) {
        logWarn("Tween::to: no target");
        t->state_ = State::Cancelled;
        return t;
    }
    std::weak_ptr<DisplayObject> w = target;
    for (auto& [name, to] : props) {
        double probe = 0;
        // An unknown name is skipped with a warning and the tween still runs, so onComplete is
        // called even if no property is left.
        if (!target->getProperty(name, probe)) {
            logWarn("Tween::to: no numeric property '" + name + "'");
            continue;
        }
        std::string n = name;
        // The raw address serves only as a key for matching. Access goes through the weak pointer,
        // so once the target is gone the getter gives 0 and the setter does nothing.
        t->props_.push_back({target.get(), name,
                             [w, n] {
                                 double v = 0;
                                 if (auto o = w.lock()) o->getProperty(n, v);
                                 return v;
                             },
                             [w, n](double v) {
                                 if (auto o = w.lock()) o->setProperty(n, v);
                             },
                             0, to});
    }
    t->schedule();
    return t;
}

std::shared_ptr<Tween> Tween::filterTo(const std::shared_ptr<DisplayObject>& target,
                                       const std::shared_ptr<BitmapFilter>& filter, double durationMs, Props props,
                                       Options options) {
    auto t = make(durationMs, std::move(options), target);
    if (!target || !filter) {
        logWarn("Tween::filterTo: no target or filter");
        t->state_ = State::Cancelled;
        return t;
    }
    std::weak_ptr<DisplayObject> w = target;
    std::weak_ptr<BitmapFilter> wf = filter;
    for (auto& [name, to] : props) {
        double probe = 0;
        if (!filter->getValue(name, probe)) {
            logWarn("Tween::filterTo: the filter has no value '" + name + "'");
            continue;
        }
        std::string n = name;
        // The key is the filter, not the display object, so killTweensOf finds this tween by the
        // filter's address.
        t->props_.push_back({filter.get(), name,
                             [wf, n] {
                                 double v = 0;
                                 if (auto f = wf.lock()) f->getValue(n, v);
                                 return v;
                             },
                             [w, wf, n](double v) {
                                 auto f = wf.lock();
                                 auto o = w.lock();
                                 if (!f || !o) return;
                                 f->setValue(n, v);
                                 o->setFilters(o->filters());  // the object redraws with the new value
                             },
                             0, to});
    }
    t->schedule();
    return t;
}

std::shared_ptr<Tween> Tween::colorTo(const std::shared_ptr<DisplayObject>& target, const ColorTransform& to,
                                      double durationMs, Options options) {
    auto t = make(durationMs, std::move(options), target);
    if (!target) {
        t->state_ = State::Cancelled;
        return t;
    }
    std::weak_ptr<DisplayObject> w = target;
    // One progress value drives all eight fields from the start transform.
    auto from = std::make_shared<ColorTransform>();
    auto progress = std::make_shared<double>(0);
    // The property runs from 0 to 1, and its getter has a side effect: it stores the transform the
    // object has when the tween begins. begin must therefore call it before the first set. A
    // multiplier going from 1 to 0.5 is 0.875 at eased progress 0.25.
    t->props_.push_back({target.get(), "colorTransform",
                         [w, from, progress] {
                             if (auto o = w.lock()) *from = o->colorTransform();
                             *progress = 0;
                             return 0.0;
                         },
                         [w, from, to](double e) {
                             auto o = w.lock();
                             if (!o) return;
                             auto mix = [e](double a, double b) { return a + (b - a) * e; };
                             const ColorTransform& f = *from;
                             o->setColorTransform(ColorTransform(
                                 mix(f.redMultiplier, to.redMultiplier), mix(f.greenMultiplier, to.greenMultiplier),
                                 mix(f.blueMultiplier, to.blueMultiplier), mix(f.alphaMultiplier, to.alphaMultiplier),
                                 mix(f.redOffset, to.redOffset), mix(f.greenOffset, to.greenOffset),
                                 mix(f.blueOffset, to.blueOffset), mix(f.alphaOffset, to.alphaOffset)));
                         },
                         0, 1});
    t->schedule();
    return t;
}

std::shared_ptr<Tween> Tween::value(const void* owner, const std::string& name, std::function<double()> get,
                                    std::function<void(double)> set, double to, double durationMs, Options options,
                                    std::weak_ptr<void> guard) {
    auto t = make(durationMs, std::move(options), std::move(guard));
    if (!get || !set) {
        t->state_ = State::Cancelled;
        return t;
    }
    t->props_.push_back({owner, name, std::move(get), std::move(set), 0, to});
    t->schedule();
    return t;
}

std::shared_ptr<Tween> Tween::then(std::shared_ptr<Tween> next) {
    if (!next || next.get() == this) return next;
    // A waiting tween leaves the registry and goes back to Queued, so its delay is counted afresh
    // when it is scheduled again.
    if (next->state_ == State::Waiting) TweenRegistry::get().remove(next.get());
    if (next->state_ == State::Waiting || next->state_ == State::Queued) next->state_ = State::Queued;
    // When this tween has already completed, the next one is scheduled at once. After a cancel it
    // is only stored, and nothing starts it.
    if (state_ == State::Done) {
        next->schedule();
        return next;
    }
    next_.push_back(next);
    return next;
}

void Tween::cancel() {
    if (state_ == State::Done || state_ == State::Cancelled) return;
    state_ = State::Cancelled;
    next_.clear();
    TweenRegistry::get().remove(this);
}

// Takes over each property before reading its start value, so motion goes on from where the older
// tween left it: if x had reached 40 on its way to 100, a new tween of x to 0 starts at 40. Tweens
// still waiting are left alone and do their own takeover when they begin.
void Tween::begin(double /*now*/) {
    state_ = State::Running;
    auto& reg = TweenRegistry::get();
    for (auto& p : props_) {
        auto snapshot = reg.active;
        for (auto& other : snapshot) {
            if (other.get() == this || other->state_ != State::Running) continue;
            auto& op = other->props_;
            op.erase(std::remove_if(op.begin(), op.end(),
                                    [&p](const Prop& q) { return q.owner == p.owner && q.name == p.name; }),
                     op.end());
            // A tween that loses its last property is cancelled, so its onComplete is not called
            // and its queued tweens are dropped.
            if (op.empty()) other->cancel();
        }
        p.from = p.get();
    }
}

bool Tween::step(double now) {
    if (guarded_ && guard_.expired()) {
        cancel();
        return false;
    }
    // With a start at 1000 and a duration of 200, now = 1050 gives 0.25; a linear tween from 10 to
    // 20 then sets 12.5. A late tick is clamped to 1.
    double e = duration_ > 0 ? std::clamp((now - startAt_) / duration_, 0.0, 1.0) : 1.0;
    double k = e >= 1 ? 1.0 : options_.ease(e);
    auto props = props_;  // a setter may start or end tweens
    // The last step writes the target value itself, so neither rounding nor the curve can leave it
    // slightly off.
    for (auto& p : props) p.set(e >= 1 ? p.to : p.from + (p.to - p.from) * k);
    if (options_.onUpdate) guarded("update", options_.onUpdate);
    return e < 1;
}

void Tween::tick() {
    auto& reg = TweenRegistry::get();
    double now = Loop::instance().now();
    // The copy keeps each tween alive through its turn. Tweens scheduled during this pass are not
    // in it and wait for the next tick.
    auto snapshot = reg.active;
    for (auto& t : snapshot) {
        // A tween handled earlier in this pass may have cancelled this one.
        if (!t->active()) continue;
        // make records the current scope, so tweens created inside these callbacks belong to the
        // same scope as this tween.
        ScopeGuard scope(t->scope_);
        if (t->state_ == State::Waiting) {
            if (now < t->startAt_) continue;
            t->begin(now);
            if (t->state_ != State::Running) continue;
        }
        // A state other than Running after the step means that a setter or onUpdate cancelled the
        // tween, and then completion is skipped.
        if (t->step(now) || t->state_ != State::Running) continue;
        // The state is Done before onComplete runs, so a then() called inside it schedules its
        // tween directly.
        t->state_ = State::Done;
        reg.remove(t.get());
        auto next = std::move(t->next_);
        t->next_.clear();
        guarded("completion", t->options_.onComplete);
        // The completion callback may have cancelled a follower, so its state is checked again.
        for (auto& n : next)
            if (n->state_ == State::Queued) n->schedule();
    }
}

// One matching property cancels the whole tween, including properties of other owners. Tweens
// still queued behind another are not in the registry and are not found.
void Tween::killTweensOf(const void* owner) {
    auto snapshot = TweenRegistry::get().active;
    for (auto& t : snapshot)
        for (auto& p : t->props_)
            if (p.owner == owner) {
                t->cancel();
                break;
            }
}

int Tween::activeCount() { return int(TweenRegistry::get().active.size()); }

void Tween::cancelAll() {
    auto snapshot = TweenRegistry::get().active;
    for (auto& t : snapshot) t->cancel();
}

}  // namespace rt
