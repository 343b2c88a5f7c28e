#pragma once
#include <string>

#include "engine/transitions/core/ITransition.h"

namespace engine {

// What every transition shares: its manager, its name, its clock and the
// two easing curves.
class TransitionBase : public ITransition {
public:
    explicit TransitionBase(std::string transitionName)
        : transitionName_(std::move(transitionName)) {}

    std::string name() const override { return transitionName_; }
    void setTransitionManager(TransitionManager* manager) override { manager_ = manager; }
    TransitionManager* transitionManager() const { return manager_; }
    void run() override {}
    void update() override {}

    // Length of the present run in whole milliseconds.
    int duration() const { return duration_; }

    static double cubicInterpolate(double t);
    static double quadInterpolate(double t);

protected:
    // Records the clock as the start of a run of the given length.
    void startClock(int durationMs);
    // transitionTime x factor, in whole milliseconds (a NaN gives 0).
    int scaledDuration(double factor) const;
    // Progress of the run; above 1 once it is over. A length of 0 or less
    // (or a clock that went wrong) counts as over, so the run ends at its
    // first update instead of drawing an undefined frame.
    double progress() const;

private:
    std::string transitionName_;
    TransitionManager* manager_ = nullptr;
    double start_ = 0;
    int duration_ = 0;
};

}  // namespace engine
