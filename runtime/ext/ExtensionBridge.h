#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/ext/ExtensionContext.h"

namespace rt {

// One native extension as a bridge sees it: the context is made once, on
// first use; without the extension every call gives nothing, and an error
// raised inside a call is traced and swallowed.
class ExtensionBridge {
public:
    ExtensionBridge(std::string extensionId, std::string contextType)
        : id_(std::move(extensionId)), type_(std::move(contextType)) {}

    std::shared_ptr<ExtensionContext> context();
    // Nothing when there is no extension or the call failed.
    std::optional<Value> call(const std::string& name, const ValueList& args = {});
    // Forgets the context (tests, a registry that changed).
    void reset();

private:
    std::string id_;
    std::string type_;
    bool made_ = false;
    std::shared_ptr<ExtensionContext> context_;
};

}  // namespace rt
