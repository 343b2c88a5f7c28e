/*
 * Delivers a caught exception to the handler registered for the running scope, or to the log when
 * there is none. The type and message are read from the exception in flight, so report() depends
 * on being called within a catch block. Handlers live in one table shared by the program, keyed by
 * scope id.
 */
#include "runtime/core/UncaughtErrors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "runtime/core/Log.h"

namespace rt {

namespace {

std::map<ScopeId, UncaughtErrors::Handler>& handlers() {
    static std::map<ScopeId, UncaughtErrors::Handler> h;
    return h;
}

std::string currentTypeName() {
    const std::type_info* t = abi::__cxa_current_exception_type();
    if (!t) return "unknown";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(t->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : t->name();
}

}  // namespace

void UncaughtErrors::setHandler(ScopeId scope, Handler handler) {
    if (handler) {
        handlers()[scope] = std::move(handler);
    } else {
        handlers().erase(scope);
    }
}

void UncaughtErrors::report(const std::string& where) {
    Error e;
    e.scope = Scope::current();
    e.event = where;
    e.id = currentTypeName();
    try {
        // Rethrows to reach the message; with no exception in flight this would end the program.
        // Types outside std::exception leave the message empty.
        throw;
    } catch (const std::exception& ex) {
        e.message = ex.what();
    } catch (...) {
    }
    auto it = handlers().find(e.scope);
    // Scope 0 goes to the log even if a handler was set for it.
    if (e.scope == 0 || it == handlers().end() || !it->second) {
        logError(where + " threw" + (e.message.empty() ? "" : ": " + e.message));
        return;
    }
    e.stack = "at " + where + " (scope " + std::to_string(e.scope) + ")";
    // A copy: the handler may remove itself.
    Handler h = it->second;
    try {
        // A handler's own exception stops here and is only logged.
        h(e);
    } catch (...) {
        logError(where + " threw, and so did its error handler");
    }
}

}  // namespace rt
