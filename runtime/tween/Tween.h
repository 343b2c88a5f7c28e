#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Scope.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/tween/Ease.h"

namespace rt {

class DisplayObject;
class BitmapFilter;

struct TweenOptions {
    double delay = 0;  // ms
    EaseFn ease = Ease::expoOut;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

// Value animation on the loop clock (run in the loop's tween phase).
// A tween starts after its delay, taking its start values then; starting
// takes each of its properties away from any other running tween of the
// same property on the same object, so the newest tween alone drives it.
// Tweens belong to the scope that made them and go when it is revoked.
// Durations and delays are in milliseconds.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Options = TweenOptions;
    using Props = std::vector<std::pair<std::string, double>>;

    // Display object properties by name (x, y, alpha, scaleX, rotation, width, ...).
    static std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double durationMs, Props props,
                                     Options options = {});
    // Values of one of the object's filters (it is reassigned each step so the object redraws).
    static std::shared_ptr<Tween> filterTo(const std::shared_ptr<DisplayObject>& target,
                                           const std::shared_ptr<BitmapFilter>& filter, double durationMs,
                                           Props props, Options options = {});
    // The object's colour transform, field by field.
    static std::shared_ptr<Tween> colorTo(const std::shared_ptr<DisplayObject>& target, const ColorTransform& to,
                                          double durationMs, Options options = {});
    // Any numeric value through a getter and setter; (owner, name) identifies
    // it for replacement; the tween ends quietly when guard expires.
    static std::shared_ptr<Tween> value(const void* owner, const std::string& name, std::function<double()> get,
                                        std::function<void(double)> set, double to, double durationMs,
                                        Options options = {}, std::weak_ptr<void> guard = {});

    // Queues a tween to start when this one completes (its delay counts
    // from then); returns the queued tween. A cancelled tween starts none.
    std::shared_ptr<Tween> then(std::shared_ptr<Tween> next);
    // Stops without completing; queued tweens are dropped.
    void cancel();
    bool active() const { return state_ == State::Waiting || state_ == State::Running; }
    bool finished() const { return state_ == State::Done; }

    // Cancels every tween of the object (or any owner key).
    static void killTweensOf(const void* owner);
    static int activeCount();
    // Cancels everything (tests).
    static void cancelAll();

private:
    struct Prop {
        const void* owner;
        std::string name;
        std::function<double()> get;
        std::function<void(double)> set;
        double from = 0, to = 0;
    };
    enum class State { Queued, Waiting, Running, Done, Cancelled };

    Tween() = default;
    static std::shared_ptr<Tween> make(double durationMs, Options options, std::weak_ptr<void> guard);
    void schedule();
    void begin(double now);
    bool step(double now);  // false when it ended
    static void tick();

    std::vector<Prop> props_;
    double duration_ = 0, startAt_ = 0;
    Options options_;
    State state_ = State::Queued;
    ScopeId scope_ = 0;
    std::weak_ptr<void> guard_;
    bool guarded_ = false;
    std::vector<std::shared_ptr<Tween>> next_;
    friend struct TweenRegistry;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace rt
