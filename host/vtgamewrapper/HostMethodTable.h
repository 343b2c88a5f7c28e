#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/core/Value.h"

namespace host {

// The host methods the game calls by name, each with the argument counts it
// accepts. The game sees them as one object of callbacks; a wrong count or
// a method that throws gives none, and nothing escapes into the game.
class HostMethodTable {
public:
    using Method = std::function<rt::Value(const rt::ValueList& args)>;

    void add(const std::string& name, std::size_t minArgs, std::size_t maxArgs, Method method);
    bool has(const std::string& name) const { return methods_->count(name) > 0; }
    // What the game gets for a call of the name with the arguments.
    rt::Value call(const std::string& name, const rt::ValueList& args) const;
    // The object handed to the game: one callback per method name.
    rt::Value object() const;

private:
    struct Entry {
        std::size_t minArgs = 0, maxArgs = 0;
        Method method;
    };
    using Map = std::map<std::string, Entry>;
    static rt::Value callIn(const Map& methods, const std::string& name, const rt::ValueList& args);
    // Shared with the callbacks handed out, which fall silent once the table goes.
    std::shared_ptr<Map> methods_ = std::make_shared<Map>();
};

}  // namespace host
