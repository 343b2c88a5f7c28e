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
class Json {
public:
    static Value toValue(const nlohmann::json& j);
    static nlohmann::json fromValue(const Value& v);
    // Nothing for malformed text (never throws).
    static std::optional<Value> parse(std::string_view text);
    static std::string stringify(const Value& v);
};

}  // namespace rt
