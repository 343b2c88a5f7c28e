/*
 * Loads a shared library on a later loop turn, runs its entry under a fresh scope, and hands out
 * its root and classes until it is unloaded. The entry, the root factory, the class lookup and the
 * operations on a found class run through guardedCall inside a ScopeGuard, so what the module
 * registers falls under its scope and what it throws is reported instead of passed on. Loading and
 * unloading are split in two: the public call changes the state, and a queued callback does the
 * rest. A generation number tells a queued open whether it is still wanted, and a shared Live
 * record tells each ModuleClassRef when the module has gone.
 */
#include "runtime/module/CodeModule.h"

#include <dlfcn.h>

#include <exception>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/UncaughtErrors.h"
#include "runtime/files/Files.h"

namespace rt {

// Owned by the CodeModule and held weakly by the refs, so a ref is cut off either when the record
// expires or when loaded turns false while a running call still holds it.
struct ModuleClassRef::Live {
    bool loaded = true;
    ScopeId scope = 0;
    std::string module;
};

namespace {

// Libraries opened and not yet passed to closeLibrary; one that drainAndClose leaves mapped stays
// counted.
int g_open = 0;

template <typename Fn>
auto guardedCall(const std::string& what, Fn&& fn, decltype(fn()) fallback) -> decltype(fn()) {
    try {
        return fn();
    } catch (...) {
        // Reported inside the handler, where the exception is still the current one.
        UncaughtErrors::report(what);
    }
    return fallback;
}

void closeLibrary(void* handle, const std::string& name) {
    if (!handle) return;
    if (dlclose(handle) != 0) {
        const char* err = dlerror();
        logError("module '" + name + "' could not be closed: " + (err ? err : "unknown error"));
    }
    --g_open;
}

// The library goes only once nothing of the module's is left anywhere in
// the loop; should its objects keep queueing work, it stays mapped rather
// than run destructors in unmapped code.
void drainAndClose(void* handle, const std::string& name, ScopeId scope) {
    if (!Loop::instance().drainScope(scope)) {
        logError("module '" + name +
                 "' keeps queueing work as it is released; its library stays open");
        return;
    }
    closeLibrary(handle, name);
}

}  // namespace

bool ModuleClassRef::valid() const {
    auto l = live_.lock();
    return l && l->loaded && cls_;
}

std::string ModuleClassRef::fullName() const { return valid() ? cls_->fullName() : std::string(); }

bool ModuleClassRef::hasValue(const std::string& name) const {
    if (!valid()) return false;
    auto l = live_.lock();
    ScopeGuard g(l->scope);
    return guardedCall(
        l->module + ": hasValue " + name, [&] { return cls_->hasValue(name); }, false);
}

Value ModuleClassRef::get(const std::string& name) const {
    if (!valid()) return Value();
    auto l = live_.lock();
    ScopeGuard g(l->scope);
    return guardedCall(
        l->module + ": reading " + name, [&] { return cls_->getValue(name); }, Value());
}

bool ModuleClassRef::set(const std::string& name, const Value& value) const {
    if (!valid()) return false;
    auto l = live_.lock();
    ScopeGuard g(l->scope);
    return guardedCall(
        l->module + ": writing " + name, [&] { return cls_->setValue(name, value); }, false);
}

bool ModuleClassRef::hasOperation(const std::string& name) const {
    if (!valid()) return false;
    auto l = live_.lock();
    ScopeGuard g(l->scope);
    return guardedCall(
        l->module + ": hasOperation " + name, [&] { return cls_->hasOperation(name); }, false);
}

Value ModuleClassRef::call(const std::string& name, const ValueList& args) const {
    if (!valid()) return Value();
    auto l = live_.lock();  // keeps the flag alive even if the call unloads the module
    ScopeGuard g(l->scope);
    return guardedCall(
        l->module + ": calling " + name, [&] { return cls_->call(name, args); }, Value());
}

std::shared_ptr<CodeModule> CodeModule::create() {
    return std::shared_ptr<CodeModule>(new CodeModule());
}

// After unload() handle_ is null, so the queued callback alone closes the library and nothing is
// done here.
CodeModule::~CodeModule() {
    if (handle_) {
        // Dropped without unload: revoke what it registered before its code goes.
        if (live_) live_->loaded = false;
        registry_ = nullptr;
        drainAndClose(handle_, name_, scope_);
    }
}

int CodeModule::openCount() { return g_open; }

int CodeModule::width() const { return registry_ ? registry_->width : 0; }
int CodeModule::height() const { return registry_ ? registry_->height : 0; }
double CodeModule::frameRate() const { return registry_ ? registry_->frameRate : 0; }

void CodeModule::load(const std::string& name) {
    if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Unloading) {
        logError("module '" + name + "': this loader is busy with '" + name_ + "'");
        return;
    }
    name_ = name;
    state_ = State::Loading;
    // Each load takes a new number. If load() takes 1, unload() moves it to 2 and another load()
    // takes 3, the callback carrying 1 returns at once and the one carrying 3 opens.
    const std::uint64_t gen = ++generation_;
    std::weak_ptr<CodeModule> self = weak_from_this();
    // Queued under scope 0, so that revoking the scope of a module that calls load() does not drop
    // the open.
    ScopeGuard outside(0);
    Loop::instance().later([self, gen] {
        if (auto s = self.lock()) s->open(gen);
    });
}

void CodeModule::fail(const std::string& text) {
    logError(text);
    // Set before the event goes out, so an ioError listener may call load() again at once.
    state_ = State::Failed;
    TextEvent e(EventType::IO_ERROR, text);
    dispatchEvent(e);
}

void CodeModule::open(std::uint64_t gen) {
    if (gen != generation_ || state_ != State::Loading) return;
    // Code comes only from the application directory, by a plain name.
    if (!Files::isSafeName(name_) || name_.find('/') != std::string::npos)
        return fail("cannot load module '" + name_ + "': refused name");
    // isSafeName() lets sub-folders through; the extra test for '/' keeps the library directly in
    // the application directory.
    path_ = Files::applicationDirectory() / (name_ + ".so");
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    if (ec) return fail("cannot load module " + path_.string() + ": " + ec.message());
    {
        ProgressEvent p(EventType::PROGRESS, static_cast<double>(size), static_cast<double>(size));
        dispatchEvent(p);
    }
    // A progress listener may have called unload(), or unload() and then load(), so the request is
    // checked again before anything is mapped.
    if (gen != generation_ || state_ != State::Loading) return;
    // Clears any older error, so the text read after a failure belongs to dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call;
    // RTLD_LOCAL keeps one module's symbols from resolving those of the next.
    void* h = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* err = dlerror();
        return fail("cannot load module " + path_.string() + ": " + (err ? err : "unknown error"));
    }
    ++g_open;
    using Entry = const ModuleRegistry* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(h, WM_MODULE_ENTRY_SYMBOL));
    if (!entry) {
        // The entry has not run and this load has no scope yet, so there is nothing to drain.
        closeLibrary(h, name_);
        return fail("cannot load module " + path_.string() +
                    ": no " WM_MODULE_ENTRY_SYMBOL " entry");
    }
    scope_ = Scope::create();
    const ModuleRegistry* reg = nullptr;
    {
        ScopeGuard g(scope_);
        reg = guardedCall(
            "module " + name_ + " entry", [&] { return entry(); },
            static_cast<const ModuleRegistry*>(nullptr));
    }
    if (!reg) {
        // The entry may have registered work before it threw or returned null, so the scope is
        // drained before the code is unmapped.
        drainAndClose(h, name_, scope_);
        return fail("cannot load module " + path_.string() + ": its entry gave no registry");
    }
    handle_ = h;
    registry_ = reg;
    live_ = std::make_shared<ModuleClassRef::Live>();
    live_->scope = scope_;
    live_->module = name_;
    // Every field is in place before the event, so a "complete" listener can call createRoot() or
    // findClass() straight away.
    state_ = State::Loaded;
    trace("module " + name_ + " opened");
    Event done(EventType::COMPLETE);
    dispatchEvent(done);
}

std::shared_ptr<DisplayObject> CodeModule::createRoot() {
    if (state_ != State::Loaded || !registry_->createRoot) return nullptr;
    ScopeGuard g(scope_);
    return guardedCall(
        "module " + name_ + " root", [&] { return registry_->createRoot(); },
        std::shared_ptr<DisplayObject>());
}

ModuleClassRef CodeModule::findClass(const std::string& fullName) {
    if (state_ != State::Loaded || !registry_->findClass) return {};
    ScopeGuard g(scope_);
    ModuleClass* cls = guardedCall(
        "module " + name_ + " findClass " + fullName,
        [&] { return registry_->findClass(fullName); }, static_cast<ModuleClass*>(nullptr));
    if (!cls) return {};
    // The class stays the module's property; live_ travels with the bare pointer so that it is not
    // followed after an unload.
    return ModuleClassRef(live_, cls);
}

void CodeModule::unload(std::shared_ptr<void> root) {
    if (state_ == State::Loading) {
        ++generation_;  // the pending open does nothing
        state_ = State::Idle;
        return;
    }
    // Idle, Failed and Unloading fall out here, so a second unload() changes nothing. Neither this
    // path nor a cancelled load sends "unload".
    if (state_ != State::Loaded) return;
    state_ = State::Unloading;
    // Cleared before the reset, because a call in progress holds its own lock on the record and
    // would otherwise still find it valid.
    live_->loaded = false;
    live_.reset();
    Loop::instance().revokeScope(scope_);
    registry_ = nullptr;
    void* h = handle_;
    // Given up here so that the destructor does not close the library a second time if the loader
    // is dropped before the callback runs.
    handle_ = nullptr;
    std::weak_ptr<CodeModule> self = weak_from_this();
    // Outside the module's scope, or the revocation above would drop it.
    ScopeGuard outside(0);
    Loop::instance().later(
        [self, h, name = name_, scope = scope_, root = std::move(root)]() mutable {
            {
                ScopeGuard g(scope);
                // Released before the drain, so work queued by its destructors is drained too;
                // left to the end of the lambda, it would be destroyed after the library had
                // closed.
                root.reset();
            }
            // Again: the module's call that asked for the unload may have gone on registering.
            drainAndClose(h, name, scope);
            if (auto s = self.lock()) {
                // Back to Idle before the event, so an "unload" listener may load another module.
                // If the loader is gone, the library has still been closed from the captured
                // copies.
                s->state_ = State::Idle;
                s->scope_ = 0;
                Event e("unload");
                s->dispatchEvent(e);
            }
        });
}

}  // namespace rt
