#include "engine/Context.h"

namespace engine {
namespace {
std::unique_ptr<Context>& holder() {
    static std::unique_ptr<Context> ctx;
    return ctx;
}
}  // namespace

Context& Context::current() {
    auto& h = holder();
    if (!h) h = std::make_unique<Context>();
    return *h;
}

// Slot contents may reach the context from their destructors (a manager
// unregistering its actions); they then find a valid, emptied context
// rather than a map in the middle of its own destruction.
Context::~Context() {
    auto dying = std::move(slots_);
    slots_.clear();
    dying.clear();
}

void Context::reset() {
    // Move out first: destructors of slot contents may look at the context.
    auto old = std::move(holder());
    old.reset();
}

}  // namespace engine
