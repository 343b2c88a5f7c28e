/*
 * Implements the script-style conversions between values, text and numbers, along with the
 * accessors and equality of Value. Text becomes a number by trimming blanks, taking off a sign or
 * hex prefix, measuring the decimal literal by hand and passing that slice to the locale-free
 * readers. The strict reader wants the literal to fill the trimmed text, while the two leading
 * readers stop at the first byte that doesn't fit. Printing starts from the shortest round-trip
 * digits and places the decimal point itself. Accessors asked for the wrong kind return something
 * empty instead of failing.
 */
#include "runtime/core/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/core/LocaleFree.h"

namespace rt {
namespace {

// The white space and line ends the script language trims around a number:
// the ASCII ones, no-break space, the byte-order mark, the line and
// paragraph separators and the space separators, as UTF-8.
constexpr std::string_view kWideBlanks[] = {
    "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
    "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF",
};

bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Bytes of the blank that s starts with (or, atEnd, ends with); 0 for none.
std::size_t blankLength(std::string_view s, bool atEnd) {
    if (s.empty()) return 0;
    if (isAsciiBlank(atEnd ? s.back() : s.front())) return 1;
    // Wide blanks are matched as whole byte sequences, so trimming valid UTF-8 doesn't cut a
    // character in half.
    for (auto b : kWideBlanks)
        if (atEnd ? s.ends_with(b) : s.starts_with(b)) return b.size();
    return 0;
}

std::string_view trimStart(std::string_view s) {
    while (std::size_t n = blankLength(s, false)) s.remove_prefix(n);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimStart(s);
    while (std::size_t n = blankLength(s, true)) s.remove_suffix(n);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the decimal literal s starts with (digits, one point, an
// exponent with digits), 0 when it starts with none. A dangling exponent
// ("1e", "1e+") is not part of it.
std::size_t decimalPrefix(std::string_view s) {
    std::size_t i = 0;
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, digits = true;
    }
    // A lone "." has no digits and is refused, while "5." and ".5" both pass.
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t k = j;
        while (k < s.size() && isDigit(s[k])) ++k;
        // The exponent counts only if digits follow it: "2e+7" gives 4, but "2e+" leaves i at 1.
        if (k > j) i = k;
    }
    return i;
}

double nan() { return std::numeric_limits<double>::quiet_NaN(); }

// A validated decimal literal, rounded once.
double decimalValue(std::string_view literal, bool neg) {
    double v = decimalFromText(literal).value_or(nan());
    // The sign is applied after reading, so "-0" yields negative zero.
    return neg ? -v : v;
}

const std::string& emptyText() {
    static const std::string e;
    return e;
}

}  // namespace

double parseNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return 0.0;
    // Hex is tested before the sign, so "-0x10" goes on to the decimal path, where the prefix
    // stops after "0" and the result is NaN. A bare "0x" is too short for this branch and ends the
    // same way.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return hexFromText(s.substr(2)).value_or(nan());
    bool neg = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return neg ? -INFINITY : INFINITY;
    std::size_t n = decimalPrefix(body);
    // Anything left after the literal spoils the whole text: "12px" is NaN here but 12 in
    // parseLeadingFloat.
    if (n == 0 || n != body.size()) return nan();
    return decimalValue(body, neg);
}

double parseLeadingFloat(std::string_view text) {
    std::string_view s = trimStart(text);
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    // A prefix match is enough here, so "Infinity!" is infinite, unlike in parseNumber.
    if (s.starts_with("Infinity")) return neg ? -INFINITY : INFINITY;
    std::size_t n = decimalPrefix(s);
    if (n == 0) return nan();
    return decimalValue(s.substr(0, n), neg);
}

double parseLeadingInt(std::string_view text) {
    std::string_view s = trimStart(text);
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    // The sign is already gone, so signed hex works here: "-0x1Fz" drops "-" and "0x", counts the
    // two digits "1F" and gives -31. A "0x" with no hex digit after it gives NaN.
    bool hex = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    if (hex) s.remove_prefix(2);
    std::size_t n = 0;
    while (n < s.size() && (hex ? isHexDigit(s[n]) : isDigit(s[n]))) ++n;
    if (n == 0) return nan();
    double v =
        (hex ? hexFromText(s.substr(0, n)) : decimalFromText(s.substr(0, n))).value_or(nan());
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
    // Scientific form puts one digit before the point, so the digits and the exponent can be split
    // apart: 1234.5 becomes "1.2345e+03", giving digits "12345", k = 5 and n = 4.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    auto epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    std::string_view expText = std::string_view(sci).substr(epos + 1);
    if (expText.starts_with('+')) expText.remove_prefix(1);
    int exp = integerFromText<int>(expText).value_or(0);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    int k = static_cast<int>(digits.size());
    int n = exp + 1;  // position of the decimal point
    // Whole numbers are padded with zeros up to the point: 1500 has digits "15" and n = 4, so two
    // zeros follow. From 1e21 on, n is 22 and the exponent form takes over.
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: "12345" with n = 4 prints as "1234.5".
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // Small fractions get leading zeros: 0.00015 has digits "15" and n = -3, so three zeros
        // come after "0.".
        out += "0." + std::string(-n, '0') + digits;
    } else {
        // The exponent form covers what is left, with no padding in the exponent: 1.5e-7 has n =
        // -6 and prints as "1.5e-7".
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
    // fmod keeps the sign of its input, and casting a negative double to an unsigned type is
    // undefined, so negatives are first moved up by 2^32. For example, -1 becomes 4294967295,
    // whose bits read as signed are -1 again; 3000000000 needs no shift and comes out as
    // -1294967296.
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

double Value::toNumber() const {
    switch (kind_) {
        case Kind::None:
            return 0;
        case Kind::Flag:
            return flag_ ? 1 : 0;
        case Kind::Int:
            return int_;
        case Kind::Number:
            return num_;
        case Kind::Text:
            return parseNumber(*text_);
        // Lists, objects and callbacks have no numeric form.
        default:
            return std::numeric_limits<double>::quiet_NaN();
    }
}

std::int32_t Value::toInt32() const {
    if (kind_ == Kind::Int) return int_;
    return rt::toInt32(toNumber());
}

bool Value::toBool() const {
    switch (kind_) {
        case Kind::None:
            return false;
        case Kind::Flag:
            return flag_;
        case Kind::Int:
            return int_ != 0;
        case Kind::Number:
            return num_ != 0 && !std::isnan(num_);
        case Kind::Text:
            return !text_->empty();
        default:
            return true;
    }
}

std::string Value::toText() const {
    switch (kind_) {
        case Kind::None:
            return "null";
        case Kind::Flag:
            return flag_ ? "true" : "false";
        case Kind::Int:
            return std::to_string(int_);
        case Kind::Number:
            return numberToText(num_);
        case Kind::Text:
            return *text_;
        case Kind::List: {
            std::string s;
            for (std::size_t i = 0; i < list_->size(); ++i) {
                if (i) s += ",";
                const Value& e = (*list_)[i];
                // None prints as nothing inside a list, though alone it is "null": a list of 1,
                // none and 2 gives "1,,2". Nested lists flatten, as their own commas look the
                // same.
                if (!e.isNone()) s += e.toText();
            }
            return s;
        }
        case Kind::Callback:
            return "function Function() {}";
        case Kind::Object:
            return "[object Object]";
    }
    return "";
}

const std::string& Value::text() const { return kind_ == Kind::Text ? *text_ : emptyText(); }

ValueList& Value::list() {
    if (kind_ != Kind::List) {
        static thread_local ValueList scratch;
        // Writes through this reference are lost: the scratch list belongs to the thread, not to
        // the value, and is emptied on each call for a value that isn't a list. object() works the
        // same way.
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
    // Covers an empty std::function as well, which would throw if called.
    if (kind_ != Kind::Callback || !cb_ || !*cb_) return {};
    return (*cb_)(args);
}

bool Value::operator==(const Value& o) const {
    // Comes before the kind check so that Int 1 equals Number 1.0. NaN differs from everything,
    // itself included.
    if (isNumeric() && o.isNumeric()) return toNumber() == o.toNumber();
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Flag:
            return flag_ == o.flag_;
        case Kind::Text:
            return *text_ == *o.text_;
        case Kind::List:
            return list_ == o.list_;
        case Kind::Object:
            return obj_ == o.obj_;
        case Kind::Callback:
            // Callbacks compare by shared pointer: a copied Value equals its source, but two
            // Values built from the same function differ.
            return cb_ == o.cb_;
        default:
            return false;
    }
}

}  // namespace rt
