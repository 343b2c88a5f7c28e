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

void Context::reset() {
    // Move out first: destructors of slot contents may look at the context.
    auto old = std::move(holder());
    old.reset();
}

}  // namespace engine
