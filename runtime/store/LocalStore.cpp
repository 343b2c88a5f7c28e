/*
 * Keeps named key-value stores in memory and saves them as JSON files. open() hands out one shared
 * store per name, whose constructor loads the file if there is one; changes then stay in memory
 * until flush() writes the whole store. Values pass through toJson() and fromJson(), which use a
 * one-key object naming the value's kind, so that kind survives the trip. A file that does not
 * load in full is moved aside and the store starts empty. Without a usable name or directory,
 * path_ is empty and the store lives in memory alone.
 */
#include "runtime/store/LocalStore.h"

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "runtime/core/Log.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/files/Files.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace rt {
namespace {

// load() accepts this number alone, so a new one makes it move existing files aside.
constexpr int kFormat = 1;
// The outermost value is at depth 0, so depth 64 is still stored and anything at 65 becomes none.
constexpr int kMaxDepth = 64;
constexpr const char* kSuffix = ".store";

std::map<std::string, std::shared_ptr<LocalStore>>& registry() {
    static std::map<std::string, std::shared_ptr<LocalStore>> r;
    return r;
}

// Doubles travel as text so that -0, NaN and the infinities survive and
// every finite value comes back bit for bit (shortest round-trip form).
std::string doubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return shortestText(d);
}

// d keeps its old value when the text is not a number.
bool parseDouble(const std::string& s, double& d) {
    if (s == "NaN") return d = std::nan(""), true;
    if (s == "Infinity") return d = HUGE_VAL, true;
    if (s == "-Infinity") return d = -HUGE_VAL, true;
    auto v = decimalFromText(s);
    if (v) d = *v;
    return v.has_value();
}

// The same check the JSON writer makes (overlong forms and surrogates refused).
bool validUtf8(const std::string& s) {
    // dump() throws on text that is not valid UTF-8, and that throw is the answer.
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::string toHex(const std::string& s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // Unsigned, so bytes from 0x80 up do not give a negative index: 0xE9 becomes "e9".
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Takes the lower-case digits toHex() writes and no upper-case ones. "e9" gives 14 * 16 + 9 = 233;
// an odd length or another character is refused, possibly with out half filled.
bool fromHex(const std::string& h, std::string& out) {
    if (h.size() % 2) return false;
    auto nib = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    out.clear();
    for (std::size_t i = 0; i < h.size(); i += 2) {
        int a = nib(h[i]), b = nib(h[i + 1]);
        if (a < 0 || b < 0) return false;
        out += static_cast<char>(a * 16 + b);
    }
    return true;
}

// Int 5 becomes {"i":5} while a Number goes in as text under "n", so the two kinds stay apart on
// reading. A function or a too-deep branch turns to null in place, so the positions of other list
// items do not shift. The where argument serves the log messages.
json toJson(const Value& v, int depth, const std::string& where) {
    if (depth > kMaxDepth) {
        logError("local store: value under '" + where +
                 "' nests too deep (a cycle?); stored as none");
        return nullptr;
    }
    switch (v.kind()) {
        case Value::Kind::None:
            return nullptr;
        case Value::Kind::Flag:
            return json{{"b", v.toBool()}};
        case Value::Kind::Int:
            return json{{"i", v.toInt32()}};
        case Value::Kind::Number:
            return json{{"n", doubleText(v.toNumber())}};
        // Texts that are not UTF-8 cannot be JSON strings; they keep their bytes as hex.
        case Value::Kind::Text:
            return validUtf8(v.text()) ? json{{"s", v.text()}} : json{{"x", toHex(v.text())}};
        case Value::Kind::List: {
            json arr = json::array();
            for (const auto& item : v.list()) arr.push_back(toJson(item, depth + 1, where));
            return json{{"l", std::move(arr)}};
        }
        case Value::Kind::Object: {
            json obj = json::object();
            for (const auto& [k, item] : v.object()) obj[k] = toJson(item, depth + 1, where);
            return json{{"m", std::move(obj)}};
        }
        case Value::Kind::Callback:
            logWarn("local store: a function under '" + where +
                    "' cannot be stored; stored as none");
            return nullptr;
    }
    return nullptr;
}

// Strict inverse of toJson(): an unknown tag, a body of the wrong type or more than one key fails,
// and one bad item fails the whole value. out is assigned on success alone. The extra level lets
// in the null that the writer leaves at depth 65.
bool fromJson(const json& j, Value& out, int depth) {
    // Anything this writer produced is at most kMaxDepth + 1 deep.
    if (depth > kMaxDepth + 1) return false;
    if (j.is_null()) return out = Value(), true;
    if (!j.is_object() || j.size() != 1) return false;
    const auto first = j.begin();
    const std::string tag = first.key();
    const json& body = first.value();
    if (tag == "b" && body.is_boolean()) return out = Value(body.get<bool>()), true;
    if (tag == "i" && body.is_number_integer()) {
        auto n = body.get<std::int64_t>();
        // 2147483648 is refused here instead of wrapping to a negative int.
        if (n < INT32_MIN || n > INT32_MAX) return false;
        return out = Value(static_cast<int>(n)), true;
    }
    if (tag == "n" && body.is_string()) {
        double d = 0;
        if (!parseDouble(body.get<std::string>(), d)) return false;
        return out = Value(d), true;
    }
    if (tag == "s" && body.is_string()) return out = Value(body.get<std::string>()), true;
    if (tag == "x" && body.is_string()) {
        std::string raw;
        if (!fromHex(body.get<std::string>(), raw)) return false;
        return out = Value(std::move(raw)), true;
    }
    if (tag == "l" && body.is_array()) {
        ValueList list;
        for (const auto& item : body) {
            Value v;
            if (!fromJson(item, v, depth + 1)) return false;
            list.push_back(std::move(v));
        }
        return out = Value(std::move(list)), true;
    }
    if (tag == "m" && body.is_object()) {
        ValueMap map;
        for (const auto& [k, item] : body.items()) {
            Value v;
            if (!fromJson(item, v, depth + 1)) return false;
            map.emplace(k, std::move(v));
        }
        return out = Value(std::move(map)), true;
    }
    return false;
}

}  // namespace

// Callers asking for the same name share one object, so they see each other's changes before any
// flush().
std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it != r.end()) return it->second;
    auto store = std::make_shared<LocalStore>(name);
    r.emplace(name, store);
    return store;
}

// Drops the registry's references without calling flush(). A caller still holding a store keeps
// it, and a later open() of that name builds a separate one from the file.
void LocalStore::closeAll() { registry().clear(); }

LocalStore::LocalStore(std::string name) : name_(std::move(name)) {
    // A slash is refused as well, so the file lands directly in the storage directory.
    if (Files::isSafeName(name_) && name_.find('/') == std::string::npos) {
        fs::path dir = Files::storageDirectory();
        if (!dir.empty()) path_ = dir / (name_ + kSuffix);
    } else {
        logError("local store '" + name_ + "': the name cannot name a file; kept in memory only");
    }
    load();
}

fs::path LocalStore::filePath() const { return path_; }

bool LocalStore::has(const std::string& key) const { return data_.count(key) > 0; }

// A missing key and a stored none both read as none; has() tells them apart.
Value LocalStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? Value() : it->second;
}

void LocalStore::set(const std::string& key, Value value) { data_[key] = std::move(value); }
void LocalStore::remove(const std::string& key) { data_.erase(key); }
void LocalStore::clear() { data_.clear(); }

std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> k;
    for (const auto& [key, v] : data_) k.push_back(key);
    return k;
}

std::string LocalStore::encode(const Value& value) { return toJson(value, 0, "value").dump(); }

bool LocalStore::decode(const std::string& text, Value& out) {
    json j = json::parse(text, nullptr, false);
    return !j.is_discarded() && fromJson(j, out, 0);
}

void LocalStore::moveAside(const std::string& why) {
    fs::path aside;
    std::error_code ec;
    // Takes the first free number, so earlier damaged files are kept: with .corrupt-1 present,
    // this one becomes .corrupt-2.
    for (int n = 1; n < 10000; ++n) {
        aside = path_.parent_path() / (name_ + ".corrupt-" + std::to_string(n));
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        logError("local store '" + name_ + "': " + path_.string() + " " + why +
                 "; it could not be moved aside (" + ec.message() + "); starting empty");
    } else {
        logError("local store '" + name_ + "': " + path_.string() + " " + why + "; moved to " +
                 aside.string() + " and starting empty");
    }
}

void LocalStore::load() {
    data_.clear();
    if (path_.empty()) return;
    std::error_code ec;
    // A temp file left by a write that never reached its rename is stale:
    // the store file itself is still the last complete one.
    fs::remove(path_.string() + ".tmp", ec);
    // Having no file yet is normal for a new store: it starts empty and nothing is logged.
    if (!fs::exists(path_, ec)) return;
    if (!fs::is_regular_file(path_, ec)) return moveAside("is not a file");
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return moveAside("cannot be read");
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object() ||
        !j.contains("format") || j["format"] != kFormat)
        return moveAside("is not a readable store");
    // Filled apart from data_, so a bad value halfway through leaves the store empty, not half
    // loaded.
    ValueMap values;
    for (const auto& [k, item] : j["values"].items()) {
        Value v;
        if (!fromJson(item, v, 0)) return moveAside("holds an unreadable value under '" + k + "'");
        values.emplace(k, std::move(v));
    }
    data_ = std::move(values);
}

bool LocalStore::flush() {
    if (path_.empty()) {
        logError("local store '" + name_ + "' has no file; nothing written");
        return false;
    }
    json values = json::object();
    for (const auto& [k, v] : data_) values[k] = toJson(v, 0, k);
    // load() checks "format" and "values"; "store" is written but not read back.
    std::string text = json{{"format", kFormat}, {"store", name_}, {"values", values}}.dump(1);
    text += '\n';
    // On failure data_ is untouched, so flush() can be tried again.
    if (!Files::writeFileAtomic(path_, text.data(), text.size())) {
        logError("local store '" + name_ + "' could not be saved to " + path_.string());
        return false;
    }
    return true;
}

}  // namespace rt
