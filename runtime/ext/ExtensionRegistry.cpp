/*
 * Keeps one process-wide table of factories by extension id and runs them to make contexts. The
 * caller sees a null pointer for each kind of failure; only a throwing factory is logged.
 */
#include "runtime/ext/ExtensionRegistry.h"

#include <map>

#include "runtime/core/Log.h"

namespace rt {
namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser works.
std::map<std::string, ExtensionRegistry::Factory>& factories() {
    static std::map<std::string, ExtensionRegistry::Factory> f;
    return f;
}
}  // namespace

void ExtensionRegistry::registerExtension(const std::string& extensionId, Factory factory) {
    // Registering an id again replaces its factory.
    factories()[extensionId] = std::move(factory);
}

void ExtensionRegistry::unregisterExtension(const std::string& extensionId) {
    factories().erase(extensionId);
}

void ExtensionRegistry::clear() { factories().clear(); }

bool ExtensionRegistry::has(const std::string& extensionId) {
    return factories().count(extensionId) > 0;
}

std::shared_ptr<ExtensionContext> ExtensionRegistry::createContext(const std::string& extensionId,
                                                                   const std::string& contextType) {
    auto it = factories().find(extensionId);
    // An empty factory is treated as no extension, although has() still reports its id.
    if (it == factories().end() || !it->second) return nullptr;
    try {
        return it->second(contextType);
    } catch (const std::exception& e) {
        logError("extension " + extensionId + " (" + contextType +
                 ") failed to start: " + e.what());
    } catch (...) {
        logError("extension " + extensionId + " (" + contextType + ") failed to start");
    }
    return nullptr;
}

}  // namespace rt
