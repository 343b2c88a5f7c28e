#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/core/Value.h"

namespace rt {

class DisplayObject;

// One class of a loaded code module as the host reaches it: class-level
// values read and written by name and operations called by name. Names
// are strings on purpose: some of them are not valid C++ identifiers.
class ModuleClass {
public:
    virtual ~ModuleClass() = default;
    virtual const std::string& fullName() const = 0;
    virtual bool hasValue(const std::string& name) const = 0;
    virtual Value getValue(const std::string& name) const = 0;
    // False when the class has no such value.
    virtual bool setValue(const std::string& name, const Value& value) = 0;
    virtual bool hasOperation(const std::string& name) const = 0;
    virtual Value call(const std::string& name, const ValueList& args) = 0;
};

// What a code module's entry returns.
struct ModuleRegistry {
    int width = 0;
    int height = 0;
    double frameRate = 30;
    std::function<std::shared_ptr<DisplayObject>()> createRoot;
    std::function<ModuleClass*(const std::string& fullName)> findClass;
};

// A ModuleClass from plain tables; enough for most modules.
class SimpleModuleClass : public ModuleClass {
public:
    using Operation = std::function<Value(const ValueList&)>;
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    explicit SimpleModuleClass(std::string fullName) : name_(std::move(fullName)) {}

    // A stored value.
    void defineValue(const std::string& name, Value initial);
    // A value backed by the module's own state.
    void defineValue(const std::string& name, Getter get, Setter set);
    void defineOperation(const std::string& name, Operation op);

    const std::string& fullName() const override { return name_; }
    bool hasValue(const std::string& name) const override;
    Value getValue(const std::string& name) const override;
    bool setValue(const std::string& name, const Value& value) override;
    bool hasOperation(const std::string& name) const override;
    Value call(const std::string& name, const ValueList& args) override;

private:
    struct Slot {
        Getter get;
        Setter set;
    };
    std::string name_;
    std::map<std::string, Value> stored_;
    std::map<std::string, Slot> slots_;
    std::map<std::string, Operation> ops_;
};

}  // namespace rt

// The one symbol a code module exports.
#define WM_MODULE_ENTRY_SYMBOL "wm_module_entry"
#define WM_MODULE_ENTRY \
    extern "C" __attribute__((visibility("default"))) const rt::ModuleRegistry* wm_module_entry()
