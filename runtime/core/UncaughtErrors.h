#pragma once
#include <exception>
#include <functional>
#include <string>

#include "runtime/core/Scope.h"

namespace rt {

// What a callback threw and nothing caught. Where the runtime catches it
// (a listener, a timer, a deferred call, a tween, a call into a module),
// the owner of the running scope hears it when it asked to; otherwise the
// error is logged with where it was caught, and the program goes on.
class UncaughtErrors {
public:
    struct Error {
        std::string id;       // the kind of error (its type), "unknown" when it is none
        std::string message;  // its text
        std::string event;    // where it was caught, as "listener for 'click'"
        std::string stack;    // the runtime's calls that led to it
        ScopeId scope = 0;
    };
    using Handler = std::function<void(const Error&)>;

    // Null removes the scope's handler.
    static void setHandler(ScopeId scope, Handler handler);
    // Call from inside a catch block: reports the exception in flight.
    static void report(const std::string& where);
};

}  // namespace rt
