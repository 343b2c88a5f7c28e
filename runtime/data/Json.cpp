/*
 * Converts between JSON text, the library's JSON tree and Value by recursive walks that carry
 * their depth. Reading first scans the raw text for nesting, then parses it, then builds Values;
 * writing builds a JSON tree from the Value and dumps it. The depth checks bound the recursion in
 * both directions. That matters most for writing, since lists and objects are shared by reference
 * and can contain themselves.
 */
#include "runtime/data/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/core/Log.h"

using nlohmann::json;

namespace rt {
namespace {

constexpr int kMaxDepth = Json::kMaxDepth;

json fromValueAt(const Value& v, int depth) {
    if (depth > kMaxDepth) {
        logError("JSON: value nests too deep (a cycle?); written as null");
        return nullptr;
    }
    switch (v.kind()) {
        case Value::Kind::None:
        case Value::Kind::Callback:
            return nullptr;
        case Value::Kind::Flag:
            return v.toBool();
        case Value::Kind::Int:
            return v.toInt32();
        case Value::Kind::Number: {
            const double d = v.toNumber();
            if (!std::isfinite(d)) return nullptr;
            // Whole numbers print without a fraction, as the script runtime does.
            if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
                return static_cast<std::int64_t>(d);
            return d;
        }
        case Value::Kind::Text:
            return v.text();
        case Value::Kind::List: {
            json arr = json::array();
            for (const auto& item : v.list()) arr.push_back(fromValueAt(item, depth + 1));
            return arr;
        }
        case Value::Kind::Object: {
            json obj = json::object();
            for (const auto& [k, item] : v.object())
                if (!item.isCallback()) obj[k] = fromValueAt(item, depth + 1);
            return obj;
        }
    }
    return nullptr;
}

// The deepest nesting of lists and objects in the text, counted without
// parsing (and so without recursion), stopping once past the limit.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            // May drop below zero on text such as "][", which the parser then rejects.
            --depth;
        }
    }
    return deepest;
}

Value toValueAt(const json& j, int depth) {
    switch (j.type()) {
        case json::value_t::null:
        case json::value_t::discarded:
        case json::value_t::binary:
            return Value();
        case json::value_t::boolean:
            return Value(j.get<bool>());
        case json::value_t::number_integer: {
            auto n = j.get<std::int64_t>();
            // Integers outside the 32-bit range become doubles: 3000000000 reads as a Number, and
            // values beyond 2^53 may be rounded.
            if (n >= INT32_MIN && n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        case json::value_t::number_unsigned: {
            auto n = j.get<std::uint64_t>();
            // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and
            // not in the signed case.
            if (n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        case json::value_t::number_float:
            return Value(j.get<double>());
        case json::value_t::string:
            return Value(j.get<std::string>());
        case json::value_t::array:
        case json::value_t::object:
            break;
    }
    // Scalars have already returned, so only containers are cut off. The outermost one is at depth
    // 0, which lets 256 nested levels through, the same number parse() accepts.
    if (depth >= kMaxDepth) {
        logError("JSON: nests deeper than " + std::to_string(kMaxDepth) + " levels; read as null");
        return Value();
    }
    if (j.is_array()) {
        ValueList list;
        list.reserve(j.size());
        for (const auto& item : j) list.push_back(toValueAt(item, depth + 1));
        return Value(std::move(list));
    }
    ValueMap map;
    for (const auto& [k, item] : j.items()) map[k] = toValueAt(item, depth + 1);
    return Value(std::move(map));
}

}  // namespace

Value Json::toValue(const json& j) { return toValueAt(j, 0); }

json Json::fromValue(const Value& v) { return fromValueAt(v, 0); }

std::optional<Value> Json::parse(std::string_view text, std::string_view source) {
    // Refuses the whole text up front; toValueAt alone would replace the deep parts with null and
    // keep the rest.
    if (nestingDepth(text, kMaxDepth) > kMaxDepth) {
        logError("JSON" + (source.empty() ? std::string() : " from " + std::string(source)) +
                 ": nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    // The final false turns exceptions off, so a syntax error comes back as a discarded value.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return toValue(j);
}

std::string Json::stringify(const Value& v) {
    // An indent of -1 writes everything on one line. Invalid UTF-8 in a string is replaced with
    // U+FFFD; the default handler would throw.
    return fromValue(v).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace rt
