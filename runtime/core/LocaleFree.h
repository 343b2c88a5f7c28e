#pragma once
// Conversions that never look at the C locale, for everything that reaches
// data, documents, stores or the protocol: once a toolkit sets the player's
// locale for the process, strtod and printf read and write "0,5" (de_DE),
// and toupper('i') stays 'i' (tr_TR). Header-only so the build tools can use
// it too.
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace rt {

namespace detail {

// The value a decimal text too large or too small for a double rounds to:
// the infinity of its sign when its first significant digit stands at or
// above the units, else the zero of its sign.
inline double decimalOutOfRange(std::string_view text) {
    bool neg = !text.empty() && text[0] == '-';
    if (neg) text.remove_prefix(1);
    long long lead = 0;  // decimal exponent of the first significant digit, plus one
    bool seen = false, point = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        char c = text[i];
        if (c == '.') {
            point = true;
        } else if (!seen && c == '0') {
            if (point) --lead;
        } else if (!seen) {
            seen = true;
            if (!point) ++lead;
        } else if (!point) {
            ++lead;
        }
    }
    long long exp = 0;
    if (i < text.size()) {
        bool eneg = false;
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) eneg = text[j++] == '-';
        for (; j < text.size(); ++j)
            if (exp < 1000000000) exp = exp * 10 + (text[j] - '0');
        if (eneg) exp = -exp;
    }
    double mag = seen && lead + exp > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return neg ? -mag : mag;
}

}  // namespace detail

// A whole text in the plain decimal form: an optional '-', digits with at
// most one point, an optional exponent. Rounded once, correctly; a value
// beyond the doubles gives the infinity or zero it rounds to. Nothing for
// anything else (blanks, '+', "inf" and "nan" included).
inline std::optional<double> decimalFromText(std::string_view text) {
    std::string_view body = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.'))
        return std::nullopt;
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (r.ptr != text.data() + text.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) return detail::decimalOutOfRange(text);
    if (r.ec != std::errc()) return std::nullopt;
    return d;
}

// A whole text of hexadecimal digits (no sign, no "0x") as the nearest
// double, rounded once; too many digits give infinity.
inline std::optional<double> hexFromText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::hex);
    if (r.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return d;
}

// A whole text of digits in `base`, with a leading '-' for signed types.
// Nothing when it is not one or does not fit.
template <class Int>
std::optional<Int> integerFromText(std::string_view text, int base = 10) {
    static_assert(std::is_integral_v<Int>);
    if (text.empty() || text[0] == '+') return std::nullopt;
    Int v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// The shortest text that reads back as the same finite double ("0.1",
// "1e+21", "-0"); "nan", "inf" and "-inf" for the others.
inline std::string shortestText(double d) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// ASCII letters change case; every other byte stays as it is.
inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline std::string asciiLower(std::string s) {
    for (char& c : s) c = asciiLower(c);
    return s;
}
inline std::string asciiUpper(std::string s) {
    for (char& c : s) c = asciiUpper(c);
    return s;
}

}  // namespace rt
