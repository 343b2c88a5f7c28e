#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace rt {

// JSON to and from Value, with the script rules: whole numbers that fit
// 32 bits read as Int, others as Number; NaN and infinities write as null;
// functions are left out of objects and written as null in lists.
// Nesting is bounded both ways: text deeper than kMaxDepth is malformed.
class Json {
public:
    static constexpr int kMaxDepth = 256;

    // Lists and objects below kMaxDepth become none (logged).
    static Value toValue(const nlohmann::json& j);
    static nlohmann::json fromValue(const Value& v);
    // Nothing for malformed or too deeply nested text (never throws); the
    // reason is logged with the source's name when one is given.
    static std::optional<Value> parse(std::string_view text, std::string_view source = {});
    static std::string stringify(const Value& v);
};

}  // namespace rt
