#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using Callback = std::function<Value(const ValueList&)>;

// The one dynamic value shared by the action bus, game variables, the
// game-to-host protocol and extension calls. Lists and objects have
// reference semantics (copies of a Value share the container).
class Value {
public:
    enum class Kind { None, Flag, Int, Number, Text, List, Callback, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Flag), flag_(b) {}
    Value(int i) : kind_(Kind::Int), int_(i) {}
    Value(double d) : kind_(Kind::Number), num_(d) {}
    Value(const char* s) : kind_(Kind::Text), text_(std::make_shared<std::string>(s)) {}
    Value(std::string s) : kind_(Kind::Text), text_(std::make_shared<std::string>(std::move(s))) {}
    Value(std::string_view s) : Value(std::string(s)) {}
    Value(ValueList l) : kind_(Kind::List), list_(std::make_shared<ValueList>(std::move(l))) {}
    Value(std::shared_ptr<ValueList> l) : kind_(Kind::List), list_(std::move(l)) {}
    Value(ValueMap m) : kind_(Kind::Object), obj_(std::make_shared<ValueMap>(std::move(m))) {}
    Value(std::shared_ptr<ValueMap> m) : kind_(Kind::Object), obj_(std::move(m)) {}
    Value(Callback c) : kind_(Kind::Callback), cb_(std::make_shared<Callback>(std::move(c))) {}

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isFlag() const { return kind_ == Kind::Flag; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isNumeric() const { return kind_ == Kind::Int || kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isCallback() const { return kind_ == Kind::Callback; }

    // Conversions follow the scripting rules the game data was written for:
    // toNumber: none 0, flag 1/0, text parsed (trimmed of the script's
    // Unicode white space; "" is 0; "0x" hex; rounded once; anything else
    // NaN), lists and objects NaN. No conversion looks at the C locale.
    double toNumber() const;
    // toInt32: toNumber then modulo 2^32 into the signed range; NaN and
    // infinities give 0.
    std::int32_t toInt32() const;
    // toBool: none false, 0/NaN false, "" false, everything else true.
    bool toBool() const;
    // toText: the text form: "null" for none, shortest decimal for numbers
    // ("NaN", "Infinity", "1e+21"), "true"/"false", lists joined by ",".
    std::string toText() const;

    const std::string& text() const;  // the stored text; "" when not a text
    ValueList& list();                // empty shared list when not a list
    const ValueList& list() const;
    ValueMap& object();
    const ValueMap& object() const;
    Value call(const ValueList& args) const;  // none when not a callback
    std::shared_ptr<ValueList> listRef() const { return list_; }
    std::shared_ptr<ValueMap> objectRef() const { return obj_; }

    // Strict equality: same kind family and same content; numbers compare
    // numerically across Int and Number; lists and objects by identity.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Kind kind_ = Kind::None;
    bool flag_ = false;
    std::int32_t int_ = 0;
    double num_ = 0;
    std::shared_ptr<std::string> text_;
    std::shared_ptr<ValueList> list_;
    std::shared_ptr<ValueMap> obj_;
    std::shared_ptr<Callback> cb_;
};

// Number parsing and printing shared by every text/number conversion.
double parseNumber(std::string_view text);  // as Value::toNumber on a text
std::string numberToText(double d);         // shortest round-trip, script style
std::int32_t toInt32(double d);
// parseFloat-style: the longest leading decimal prefix after white space, else NaN.
double parseLeadingFloat(std::string_view text);
// parseInt-style with radix 10 (or 16 after "0x"): leading integer, else NaN.
double parseLeadingInt(std::string_view text);

}  // namespace rt
