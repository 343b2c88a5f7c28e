/*
 * Keeps one process-wide page function and forwards calls to it; with no page set, or when the
 * page throws, the caller gets an empty Value.
 */
#include "runtime/web/PageBridge.h"

#include "runtime/core/Log.h"

namespace rt {
namespace {
// Built on first use, so setPage() works even while other statics are still being constructed.
PageBridge::Page& page() {
    static PageBridge::Page p;
    return p;
}
}  // namespace

bool PageBridge::available() { return static_cast<bool>(page()); }

Value PageBridge::call(const std::string& function, const ValueList& args) {
    if (!page()) return Value();
    try {
        return page()(function, args);
    } catch (const std::exception& e) {
        logError("page function " + function + " failed: " + e.what());
    } catch (...) {
        logError("page function " + function + " failed");
    }
    return Value();
}

void PageBridge::setPage(Page p) { page() = std::move(p); }

}  // namespace rt
