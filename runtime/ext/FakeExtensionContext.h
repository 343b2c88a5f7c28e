#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ext/ExtensionContext.h"

namespace rt {

// A scripted extension context for tests: records every call, answers from
// a table of results or functions, throws where told, and emits status
// events on request. install() registers it under its extension id.
class FakeExtensionContext : public ExtensionContext {
public:
    struct Call {
        std::string name;
        ValueList args;
    };
    using Answer = std::function<Value(const ValueList&)>;

    FakeExtensionContext(std::string extensionId, std::string contextType)
        : ExtensionContext(std::move(extensionId), std::move(contextType)) {}

    // Registers a factory giving this context for its context type (others get nothing).
    static std::shared_ptr<FakeExtensionContext> install(const std::string& extensionId,
                                                         const std::string& contextType);

    void answer(const std::string& name, Value result);
    void answer(const std::string& name, Answer fn);
    void throwOn(const std::string& name, std::string message);

    Value call(const std::string& name, const ValueList& args) override;
    void emitStatus(const std::string& code, const std::string& level);

    const std::vector<Call>& calls() const { return calls_; }
    int callCount(const std::string& name) const;
    int contextsMade = 0;

private:
    std::vector<Call> calls_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::string> throws_;
};

}  // namespace rt
