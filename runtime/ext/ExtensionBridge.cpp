/*
 * Creates an extension context on demand and forwards named calls to it, turning a missing context
 * or a thrown error into nullopt.
 */
#include "runtime/ext/ExtensionBridge.h"

#include <exception>

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionRegistry.h"

namespace rt {

std::shared_ptr<ExtensionContext> ExtensionBridge::context() {
    if (!made_) {
        // Set before the attempt, so a null result is remembered too and the registry is not asked
        // again until reset().
        made_ = true;
        context_ = ExtensionRegistry::createContext(id_, type_);
    }
    return context_;
}

std::optional<Value> ExtensionBridge::call(const std::string& name, const ValueList& args) {
    auto c = context();
    if (!c) return std::nullopt;
    try {
        return c->call(name, args);
    } catch (const std::exception& e) {
        trace("extension " + id_ + ": call " + name + " failed: " + e.what());
    } catch (...) {
        trace("extension " + id_ + ": call " + name + " failed");
    }
    return std::nullopt;
}

void ExtensionBridge::reset() {
    made_ = false;
    context_.reset();
}

}  // namespace rt
