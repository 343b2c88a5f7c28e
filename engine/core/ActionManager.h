#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace engine {

// One parameter of an action handler: the argument text is converted to
// its type; an optional one without an argument takes its default.
struct ActionParam {
    enum class Type { Text, Number, Flag };
    Type type = Type::Text;
    bool optional = false;
    rt::Value fallback;

    static ActionParam text() { return {Type::Text, false, {}}; }
    static ActionParam number() { return {Type::Number, false, {}}; }
    static ActionParam flag() { return {Type::Flag, false, {}}; }
    static ActionParam optionalText(std::string def) { return {Type::Text, true, rt::Value(def)}; }
    static ActionParam optionalNumber(double def) { return {Type::Number, true, rt::Value(def)}; }
};

// The parameters a handler accepts; with an open end any further
// arguments are passed on as texts.
struct ActionSignature {
    std::vector<ActionParam> params;
    bool openEnd = false;
};

using ActionHandler = std::function<void(const rt::ValueList& args)>;
using ActionHandlerId = std::uint64_t;

// The action bus: "name,arg,arg;name2,..." strings dispatched to the
// handlers registered under each name, in registration order.
class ActionManager {
public:
    static constexpr const char* UNHANDLED_ACTION = "Unhandled action:";

    // ("register" is a reserved word.) The same handler registered twice
    // runs twice; each registration has its own id.
    static ActionHandlerId registerAction(const std::string& name, ActionSignature signature,
                                          ActionHandler handler);
    // Convenience for handlers that take no arguments.
    static ActionHandlerId registerAction(const std::string& name, std::function<void()> handler);
    static void unregister(const std::string& name, ActionHandlerId id);
    static bool hasHandler(const std::string& name);

    // Runs the string. False when an argument count was refused or a handler
    // failed: that ended the string, and the error was logged.
    static bool doAction(const std::string& actions);
};

}  // namespace engine
