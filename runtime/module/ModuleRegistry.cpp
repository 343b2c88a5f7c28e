/*
 * Keeps a module class's values and operations in maps keyed by name: a stored value lives in the
 * map itself, a slot runs the module's getter and setter. A name present in both is read and
 * written through its slot. Defining a name again replaces the earlier entry in the same map.
 */
#include "runtime/module/ModuleRegistry.h"

namespace rt {

void SimpleModuleClass::defineValue(const std::string& name, Value initial) {
    stored_[name] = std::move(initial);
}

void SimpleModuleClass::defineValue(const std::string& name, Getter get, Setter set) {
    slots_[name] = Slot{std::move(get), std::move(set)};
}

void SimpleModuleClass::defineOperation(const std::string& name, Operation op) {
    ops_[name] = std::move(op);
}

bool SimpleModuleClass::hasValue(const std::string& name) const {
    return stored_.count(name) || slots_.count(name);
}

Value SimpleModuleClass::getValue(const std::string& name) const {
    if (auto it = slots_.find(name); it != slots_.end())
        return it->second.get ? it->second.get() : Value();
    if (auto it = stored_.find(name); it != stored_.end()) return it->second;
    return Value();
}

bool SimpleModuleClass::setValue(const std::string& name, const Value& value) {
    if (auto it = slots_.find(name); it != slots_.end()) {
        // A slot without a setter is read-only; the write is refused without trying a stored value
        // of the same name.
        if (!it->second.set) return false;
        it->second.set(value);
        return true;
    }
    if (auto it = stored_.find(name); it != stored_.end()) {
        it->second = value;
        return true;
    }
    return false;
}

bool SimpleModuleClass::hasOperation(const std::string& name) const { return ops_.count(name) > 0; }

Value SimpleModuleClass::call(const std::string& name, const ValueList& args) {
    auto it = ops_.find(name);
    return it == ops_.end() ? Value() : it->second(args);
}

}  // namespace rt
