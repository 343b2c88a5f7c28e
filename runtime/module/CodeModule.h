#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Scope.h"
#include "runtime/module/ModuleRegistry.h"

namespace rt {

// A class found in a loaded module. Every access runs under the module's
// scope; an exception from the module is logged and gives none (false for
// writes); after unload every access gives none.
class ModuleClassRef {
public:
    ModuleClassRef() = default;
    bool valid() const;
    std::string fullName() const;
    bool hasValue(const std::string& name) const;
    Value get(const std::string& name) const;
    bool set(const std::string& name, const Value& value) const;
    bool hasOperation(const std::string& name) const;
    Value call(const std::string& name, const ValueList& args = {}) const;

private:
    friend class CodeModule;
    struct Live;
    ModuleClassRef(std::shared_ptr<Live> live, ModuleClass* cls)
        : live_(std::move(live)), cls_(cls) {}
    std::weak_ptr<Live> live_;
    ModuleClass* cls_ = nullptr;
};

// A code module: a shared library "<name>.so" in the application directory
// (never elsewhere), loaded with RTLD_NOW | RTLD_LOCAL. load() reports
// "progress" and then "complete" or "ioError" on later turns. Everything the
// module registers belongs to scope(); unload() revokes it at once and
// closes the library on the next turn, so it may be called from inside the
// module's own call. Before closing, the object handed to unload() (the
// root) is released under the module's scope and the loop is drained of
// all the scope still holds (kept objects, later-queue entries, timers,
// listeners, tweens, sounds, requests), however often releasing one queues
// another. The caller must drop every other value the module handed out
// before that turn.
class CodeModule : public EventDispatcher, public std::enable_shared_from_this<CodeModule> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Unloading };

    static std::shared_ptr<CodeModule> create();
    ~CodeModule() override;

    void load(const std::string& name);
    void unload(std::shared_ptr<void> root = nullptr);

    State state() const { return state_; }
    ScopeId scope() const { return scope_; }
    const std::string& name() const { return name_; }
    int width() const;
    int height() const;
    double frameRate() const;

    std::shared_ptr<DisplayObject> createRoot();
    ModuleClassRef findClass(const std::string& fullName);

    // Libraries currently open through this class (tests check unloads).
    static int openCount();

private:
    CodeModule() = default;
    void open(std::uint64_t generation);
    void fail(const std::string& text);

    State state_ = State::Idle;
    std::string name_;
    std::filesystem::path path_;
    ScopeId scope_ = 0;
    void* handle_ = nullptr;
    const ModuleRegistry* registry_ = nullptr;
    std::shared_ptr<ModuleClassRef::Live> live_;
    std::uint64_t generation_ = 0;
};

}  // namespace rt
