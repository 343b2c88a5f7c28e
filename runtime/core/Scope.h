#pragma once
#include <cstdint>

namespace rt {

// An owner tag for everything a loaded unit registers (timers, listeners,
// tweens, sounds, requests). Registrations record the scope active at the
// time; callbacks run with their own scope active again, so what they
// register belongs to the same owner. Loop::revokeScope drops it all.
using ScopeId = std::uint32_t;

class Scope {
public:
    static ScopeId current();
    static ScopeId create();  // a fresh id, never 0

private:
    friend class ScopeGuard;
    static void setCurrent(ScopeId id);
};

class ScopeGuard {
public:
    explicit ScopeGuard(ScopeId id) : saved_(Scope::current()) { Scope::setCurrent(id); }
    ~ScopeGuard() { Scope::setCurrent(saved_); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    ScopeId saved_;
};

}  // namespace rt
