#pragma once
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace rt {

namespace EventType {
inline constexpr const char* STATUS = "status";
}

// A status notice from an extension (code and level are the extension's own).
class StatusEvent : public Event {
public:
    StatusEvent(std::string code, std::string level)
        : Event(EventType::STATUS), code(std::move(code)), level(std::move(level)) {}
    std::string code;
    std::string level;
};

// A context of a native extension: calls by name with Value arguments and a
// Value result; status events come back through the dispatcher. A call may
// throw: bridges guard their calls.
class ExtensionContext : public EventDispatcher {
public:
    virtual Value call(const std::string& name, const ValueList& args) = 0;
    virtual void dispose() {}
    const std::string& extensionId() const { return extensionId_; }
    const std::string& contextType() const { return contextType_; }

protected:
    ExtensionContext(std::string extensionId, std::string contextType)
        : extensionId_(std::move(extensionId)), contextType_(std::move(contextType)) {}

private:
    std::string extensionId_;
    std::string contextType_;
};

}  // namespace rt
