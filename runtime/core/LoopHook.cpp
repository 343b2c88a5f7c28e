/*
 * Attaches a service's callbacks to the current loop, and notices a replaced loop by a token that
 * only the registered closure keeps alive.
 */
#include "runtime/core/LoopHook.h"

namespace rt {

LoopHook::~LoopHook() {
    // Only detach from a loop that still holds our hook.
    if (!token_.expired()) Loop::instance().removeHook(id_);
}

void LoopHook::ensure() {
    if (!token_.expired()) return;
    auto token = std::make_shared<int>(0);
    token_ = token;
    std::weak_ptr<std::function<void()>> fn = fn_;
    ScopeGuard outside(0);
    id_ = Loop::instance().addHook(phase_, [token, fn] {
        if (auto f = fn.lock()) (*f)();
    });
}

LoopRevoker::~LoopRevoker() {
    if (!token_.expired()) Loop::instance().removeRevoker(id_);
}

void LoopRevoker::ensure() {
    if (!token_.expired()) return;
    auto token = std::make_shared<int>(0);
    token_ = token;
    // Held weakly because revokeScope calls a copy of the revokers, which may still contain this
    // one after its owner is gone.
    std::weak_ptr<std::function<void(ScopeId)>> fn = fn_;
    id_ = Loop::instance().addRevoker([token, fn](ScopeId scope) {
        if (auto f = fn.lock()) (*f)(scope);
    });
}

}  // namespace rt
