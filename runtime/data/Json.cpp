#include "runtime/data/Json.h"

#include <cmath>
#include <cstdint>

#include "runtime/core/Log.h"

using nlohmann::json;

namespace rt {
namespace {

constexpr int kMaxDepth = 128;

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

}  // namespace

Value Json::toValue(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
        case json::value_t::discarded:
        case json::value_t::binary:
            return Value();
        case json::value_t::boolean:
            return Value(j.get<bool>());
        case json::value_t::number_integer: {
            auto n = j.get<std::int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        case json::value_t::number_unsigned: {
            auto n = j.get<std::uint64_t>();
            if (n <= INT32_MAX) return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        case json::value_t::number_float:
            return Value(j.get<double>());
        case json::value_t::string:
            return Value(j.get<std::string>());
        case json::value_t::array: {
            ValueList list;
            list.reserve(j.size());
            for (const auto& item : j) list.push_back(toValue(item));
            return Value(std::move(list));
        }
        case json::value_t::object: {
            ValueMap map;
            for (const auto& [k, item] : j.items()) map[k] = toValue(item);
            return Value(std::move(map));
        }
    }
    return Value();
}

json Json::fromValue(const Value& v) { return fromValueAt(v, 0); }

std::optional<Value> Json::parse(std::string_view text) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return toValue(j);
}

std::string Json::stringify(const Value& v) {
    return fromValue(v).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace rt
