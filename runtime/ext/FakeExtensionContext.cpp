/*
 * Plays an extension from tables of answers and errors while logging the calls made to it.
 * install() puts it behind a registry factory, so code under test reaches it through the usual
 * createContext() path.
 */
#include "runtime/ext/FakeExtensionContext.h"

#include <stdexcept>

#include "runtime/ext/ExtensionRegistry.h"

namespace rt {

std::shared_ptr<FakeExtensionContext> FakeExtensionContext::install(
    const std::string& extensionId, const std::string& contextType) {
    auto ctx = std::make_shared<FakeExtensionContext>(extensionId, contextType);
    // The factory holds a weak reference, so the registry does not keep the fake alive; once the
    // caller drops the returned pointer, the factory gives null.
    std::weak_ptr<FakeExtensionContext> weak = ctx;
    ExtensionRegistry::registerExtension(
        extensionId,
        [weak, contextType](const std::string& type) -> std::shared_ptr<ExtensionContext> {
            auto c = weak.lock();
            if (!c || type != contextType) return nullptr;
            // Counts hand-outs: each request receives this same object, not a new one.
            ++c->contextsMade;
            return c;
        });
    return ctx;
}

void FakeExtensionContext::answer(const std::string& name, Value result) {
    answers_[name] = [result](const ValueList&) { return result; };
}

void FakeExtensionContext::answer(const std::string& name, Answer fn) {
    answers_[name] = std::move(fn);
}

void FakeExtensionContext::throwOn(const std::string& name, std::string message) {
    throws_[name] = std::move(message);
}

Value FakeExtensionContext::call(const std::string& name, const ValueList& args) {
    // Recorded before anything can throw, so callCount() includes failed calls. An error set by
    // throwOn() wins over an answer for the same name, and an unknown name gives a default Value.
    calls_.push_back({name, args});
    if (auto t = throws_.find(name); t != throws_.end()) throw std::runtime_error(t->second);
    if (auto a = answers_.find(name); a != answers_.end()) return a->second(args);
    return Value();
}

void FakeExtensionContext::emitStatus(const std::string& code, const std::string& level) {
    StatusEvent e(code, level);
    dispatchEvent(e);
}

int FakeExtensionContext::callCount(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.name == name) ++n;
    return n;
}

}  // namespace rt
