#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/ext/ExtensionContext.h"

namespace rt {

// The native extensions this process has. A plain desktop registers none,
// so createContext gives nothing and every bridge takes its fallback;
// tests register fakes.
class ExtensionRegistry {
public:
    using Factory =
        std::function<std::shared_ptr<ExtensionContext>(const std::string& contextType)>;

    static void registerExtension(const std::string& extensionId, Factory factory);
    static void unregisterExtension(const std::string& extensionId);
    static void clear();
    static bool has(const std::string& extensionId);

    // Nothing when no such extension is registered, or its factory gives
    // nothing or throws (logged).
    static std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId,
                                                           const std::string& contextType);
};

}  // namespace rt
