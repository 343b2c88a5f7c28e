#pragma once
#include <functional>
#include <memory>

#include "runtime/core/Loop.h"

namespace rt {

// A process-wide hook that follows Loop::reset: it re-registers itself in
// whichever loop is current the next time ensure() is called. Registered
// outside every scope, so revoking a module's scope never removes it.
class LoopHook {
public:
    LoopHook(Loop::Phase phase, std::function<void()> fn) : phase_(phase), fn_(std::move(fn)) {}
    void ensure();

private:
    Loop::Phase phase_;
    std::function<void()> fn_;
    std::weak_ptr<int> token_;  // expires when the loop holding the hook goes
};

}  // namespace rt
