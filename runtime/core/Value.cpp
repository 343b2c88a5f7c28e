#include "runtime/core/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rt {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

const std::string& emptyText() {
    static const std::string e;
    return e;
}

}  // namespace

double parseNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return 0.0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (char c : s.substr(2)) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return std::numeric_limits<double>::quiet_NaN();
            v = v * 16 + d;
        }
        return v;
    }
    bool neg = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return neg ? -INFINITY : INFINITY;
    if (body.empty()) return std::numeric_limits<double>::quiet_NaN();
    // Only decimal literals: digits, one point, an exponent.
    std::size_t i = 0;
    bool digits = false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, digits = true;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i, digits = true;
    }
    if (!digits) return std::numeric_limits<double>::quiet_NaN();
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t k = j;
        while (k < body.size() && body[k] >= '0' && body[k] <= '9') ++k;
        if (k == j) return std::numeric_limits<double>::quiet_NaN();
        i = k;
    }
    if (i != body.size()) return std::numeric_limits<double>::quiet_NaN();
    std::string tmp(body);
    double v = std::strtod(tmp.c_str(), nullptr);
    return neg ? -v : v;
}

double parseLeadingFloat(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (s.substr(i).starts_with("Infinity")) return s[0] == '-' ? -INFINITY : INFINITY;
    std::size_t start = i;
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    }
    if (!digits) return std::numeric_limits<double>::quiet_NaN();
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t k = j;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k;
        if (k > j) i = k;
    }
    (void)start;
    std::string tmp(s.substr(0, i));
    return std::strtod(tmp.c_str(), nullptr);
}

double parseLeadingInt(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    int radix = 10;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        radix = 16;
        s.remove_prefix(2);
    }
    double v = 0;
    bool any = false;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = v * radix + d;
        any = true;
    }
    if (!any) return std::numeric_limits<double>::quiet_NaN();
    return neg ? -v : v;
}

std::string numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";  // also -0
    std::string out;
    if (d < 0) {
        out = "-";
        d = -d;
    }
    // Shortest round-trip digits and decimal exponent.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    int exp = std::atoi(sci.c_str() + epos + 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    int k = static_cast<int>(digits.size());
    int n = exp + 1;  // position of the decimal point
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(-n, '0') + digits;
    } else {
        int e = n - 1;
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += "e";
        out += e < 0 ? "-" : "+";
        out += std::to_string(e < 0 ? -e : e);
    }
    return out;
}

std::int32_t toInt32(double d) {
    if (!std::isfinite(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

double Value::toNumber() const {
    switch (kind_) {
        case Kind::None: return 0;
        case Kind::Flag: return flag_ ? 1 : 0;
        case Kind::Int: return int_;
        case Kind::Number: return num_;
        case Kind::Text: return parseNumber(*text_);
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

std::int32_t Value::toInt32() const {
    if (kind_ == Kind::Int) return int_;
    return rt::toInt32(toNumber());
}

bool Value::toBool() const {
    switch (kind_) {
        case Kind::None: return false;
        case Kind::Flag: return flag_;
        case Kind::Int: return int_ != 0;
        case Kind::Number: return num_ != 0 && !std::isnan(num_);
        case Kind::Text: return !text_->empty();
        default: return true;
    }
}

std::string Value::toText() const {
    switch (kind_) {
        case Kind::None: return "null";
        case Kind::Flag: return flag_ ? "true" : "false";
        case Kind::Int: return std::to_string(int_);
        case Kind::Number: return numberToText(num_);
        case Kind::Text: return *text_;
        case Kind::List: {
            std::string s;
            for (std::size_t i = 0; i < list_->size(); ++i) {
                if (i) s += ",";
                const Value& e = (*list_)[i];
                if (!e.isNone()) s += e.toText();
            }
            return s;
        }
        case Kind::Callback: return "function Function() {}";
        case Kind::Object: return "[object Object]";
    }
    return "";
}

const std::string& Value::text() const { return kind_ == Kind::Text ? *text_ : emptyText(); }

ValueList& Value::list() {
    if (kind_ != Kind::List) {
        static thread_local ValueList scratch;
        scratch.clear();
        return scratch;
    }
    return *list_;
}

const ValueList& Value::list() const {
    static const ValueList empty;
    return kind_ == Kind::List ? *list_ : empty;
}

ValueMap& Value::object() {
    if (kind_ != Kind::Object) {
        static thread_local ValueMap scratch;
        scratch.clear();
        return scratch;
    }
    return *obj_;
}

const ValueMap& Value::object() const {
    static const ValueMap empty;
    return kind_ == Kind::Object ? *obj_ : empty;
}

Value Value::call(const ValueList& args) const {
    if (kind_ != Kind::Callback || !cb_ || !*cb_) return {};
    return (*cb_)(args);
}

bool Value::operator==(const Value& o) const {
    if (isNumeric() && o.isNumeric()) return toNumber() == o.toNumber();
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::None: return true;
        case Kind::Flag: return flag_ == o.flag_;
        case Kind::Text: return *text_ == *o.text_;
        case Kind::List: return list_ == o.list_;
        case Kind::Object: return obj_ == o.obj_;
        case Kind::Callback: return cb_ == o.cb_;
        default: return false;
    }
}

}  // namespace rt
