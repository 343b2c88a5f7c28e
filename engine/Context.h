#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// Everything the engine keeps at class level (game variables, the action
// table, the document, the single instances) lives here, one slot per
// owning class, so a module loaded again, or the next test, starts clean.
class Context {
public:
    static Context& current();
    // Drops the present context; the next use makes a fresh one.
    static void reset();

    Context() = default;
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <class T>
    T& slot() {
        auto key = std::type_index(typeid(T));
        auto it = slots_.find(key);
        if (it == slots_.end()) {
            auto p = std::make_shared<T>();
            it = slots_.emplace(key, std::shared_ptr<void>(p, p.get())).first;
        }
        return *static_cast<T*>(it->second.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine
