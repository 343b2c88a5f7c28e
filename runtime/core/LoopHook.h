#pragma once
#include <functional>
#include <memory>

#include "runtime/core/Loop.h"

namespace rt {

// A service's per-turn hook that follows the process loop: tests replace the
// loop with Loop::reset, and the hook re-attaches to the new one the next
// time the service asks. Registered outside any scope so that revoking a
// module never removes a service's own polling.
class LoopHook {
public:
    LoopHook(Loop::Phase phase, std::function<void()> fn)
        : phase_(phase), fn_(std::make_shared<std::function<void()>>(std::move(fn))) {}
    ~LoopHook();
    LoopHook(const LoopHook&) = delete;
    LoopHook& operator=(const LoopHook&) = delete;

    // Attaches to the current loop unless already attached there.
    void ensure();

private:
    Loop::Phase phase_;
    std::shared_ptr<std::function<void()>> fn_;
    std::weak_ptr<int> token_;
    TaskId id_ = 0;
};

// The same for a scope revoker: services drop what they hold for a
// revoked scope on whichever loop is current.
class LoopRevoker {
public:
    explicit LoopRevoker(std::function<void(ScopeId)> fn)
        : fn_(std::make_shared<std::function<void(ScopeId)>>(std::move(fn))) {}
    ~LoopRevoker();
    LoopRevoker(const LoopRevoker&) = delete;
    LoopRevoker& operator=(const LoopRevoker&) = delete;
    void ensure();

private:
    std::shared_ptr<std::function<void(ScopeId)>> fn_;
    std::weak_ptr<int> token_;
    TaskId id_ = 0;
};

}  // namespace rt
