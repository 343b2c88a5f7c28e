/*
 * Holds the host methods by name and runs them for the game. A direct call and a callback from the
 * object handed to the game both end in callIn, which finds the entry, checks the argument count
 * and contains exceptions. The callbacks share the live table, so they follow later changes to it.
 */
#include "host/vtgamewrapper/HostMethodTable.h"

#include <exception>

#include "runtime/core/Log.h"

namespace host {

// Adding a name again replaces its entry, and callbacks already handed out for that name then run
// the new method.
void HostMethodTable::add(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                          Method method) {
    (*methods_)[name] = Entry{minArgs, maxArgs, std::move(method)};
}

rt::Value HostMethodTable::call(const std::string& name, const rt::ValueList& args) const {
    return callIn(*methods_, name, args);
}

rt::Value HostMethodTable::callIn(const Map& methods, const std::string& name,
                                  const rt::ValueList& args) {
    auto it = methods.find(name);
    if (it == methods.end()) return {};
    const Entry& e = it->second;
    if (args.size() < e.minArgs || args.size() > e.maxArgs) {
        rt::logWarn("host method " + name + ": " + std::to_string(args.size()) +
                    " arguments given; it takes " + std::to_string(e.minArgs) +
                    (e.maxArgs != e.minArgs ? " to " + std::to_string(e.maxArgs) : ""));
        return {};
    }
    // A copy: the method may replace the table's entries while it runs.
    Method method = e.method;
    try {
        return method(args);
    } catch (const std::exception& ex) {
        rt::logError("host method " + name + " failed: " + ex.what());
    } catch (...) {
        rt::logError("host method " + name + " failed");
    }
    return {};
}

// The set of names is fixed here: a method added under a new name appears only in an object built
// afterwards.
rt::Value HostMethodTable::object() const {
    rt::ValueMap members;
    std::weak_ptr<Map> weak = methods_;
    for (const auto& entry : *methods_) {
        const std::string& name = entry.first;
        members[name] = rt::Value(rt::Callback([weak, name](const rt::ValueList& args) {
            // The lock keeps the map alive for the whole call, even if the method destroys the
            // table.
            auto table = weak.lock();
            return table ? callIn(*table, name, args) : rt::Value();
        }));
    }
    return rt::Value(std::move(members));
}

}  // namespace host
