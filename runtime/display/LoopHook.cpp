/*
 * Registers the callback again once the loop's token is gone; this object must outlive its
 * registered hook.
 */
#include "runtime/display/LoopHook.h"

#include "runtime/core/Scope.h"

namespace rt {

void LoopHook::ensure() {
    if (!token_.expired()) return;
    auto token = std::make_shared<int>(0);
    token_ = token;
    ScopeGuard outside(0);
    auto* fn = &fn_;
    Loop::instance().addHook(phase_, [token, fn] { (*fn)(); });
}

}  // namespace rt
