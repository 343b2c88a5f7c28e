#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "runtime/core/Value.h"

namespace host {

namespace binding {

// A game argument as a method parameter: text (none becomes ""), number,
// 32-bit integer, flag, or the value unchanged.
template <typename T>
T fromValue(const rt::Value& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v.isNone() ? std::string() : v.toText();
    } else if constexpr (std::is_same_v<T, double>) {
        return v.toNumber();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return v.toInt32();
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.toBool();
    } else {
        static_assert(std::is_same_v<T, rt::Value>, "no conversion from a game argument");
        return v;
    }
}

// A method's result as the game sees it; nothing and no result are none.
template <typename R>
rt::Value toValue(R&& result) {
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return result ? rt::Value(*result) : rt::Value();
    } else {
        return rt::Value(std::forward<R>(result));
    }
}

template <typename MethodPointer>
struct MethodTraits;
template <typename Object, typename R, typename... P>
struct MethodTraits<R (Object::*)(P...)> {
    using Result = R;
    using Params = std::tuple<std::decay_t<P>...>;
};
template <typename Object, typename R, typename... P>
struct MethodTraits<R (Object::*)(P...) const> : MethodTraits<R (Object::*)(P...)> {};

}  // namespace binding

// The host methods the game calls by name, each with the argument counts it
// accepts. The game sees them as one object of callbacks; a wrong count or
// a method that throws gives none, and nothing escapes into the game.
class HostMethodTable {
public:
    using Method = std::function<rt::Value(const rt::ValueList& args)>;

    void add(const std::string& name, std::size_t minArgs, std::size_t maxArgs, Method method);

    // A member function of the object `target()` points to at that call. The
    // parameters give the argument counts and conversions; `defaults` fill
    // the last parameters when the game leaves them out.
    template <typename Target, typename MethodPointer, typename... Defaults>
    void bind(const std::string& name, Target target, MethodPointer method, Defaults... defaults) {
        using Traits = binding::MethodTraits<MethodPointer>;
        constexpr std::size_t count = std::tuple_size_v<typename Traits::Params>;
        static_assert(sizeof...(Defaults) <= count, "more defaults than parameters");
        constexpr std::size_t required = count - sizeof...(Defaults);
        add(name, required, count,
            [target, method, tail = std::make_tuple(defaults...)](const rt::ValueList& args) {
                return invoke<Traits, required>(target(), method, tail, args,
                                                std::make_index_sequence<count>{});
            });
    }
    bool has(const std::string& name) const { return methods_->count(name) > 0; }
    // What the game gets for a call of the name with the arguments.
    rt::Value call(const std::string& name, const rt::ValueList& args) const;
    // The object handed to the game: one callback per method name.
    rt::Value object() const;

private:
    template <typename Traits, std::size_t Required, typename Pointer, typename MethodPointer,
              typename Tail, std::size_t... I>
    static rt::Value invoke(const Pointer& object, MethodPointer method, const Tail& tail,
                            const rt::ValueList& args, std::index_sequence<I...>) {
        using Params = typename Traits::Params;
        auto& self = *object;
        if constexpr (std::is_void_v<typename Traits::Result>) {
            (self.*method)(argument<I, Required, std::tuple_element_t<I, Params>>(tail, args)...);
            return {};
        } else {
            return binding::toValue((self.*method)(
                argument<I, Required, std::tuple_element_t<I, Params>>(tail, args)...));
        }
    }
    template <std::size_t I, std::size_t Required, typename T, typename Tail>
    static T argument(const Tail& tail, const rt::ValueList& args) {
        if (I < args.size()) return binding::fromValue<T>(args[I]);
        if constexpr (I >= Required) {
            return T(std::get<I - Required>(tail));
        } else {
            return T();  // not reached: the count was checked
        }
    }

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
