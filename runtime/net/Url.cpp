/*
 * Percent-encodes text, builds query strings and reads the scheme off an address. The two public
 * encoders share encodeKeeping() and differ only in the extra characters they leave alone.
 * buildQuery() encodes names and values, so a "&" or "=" inside them cannot pass for a separator.
 */
#include "runtime/net/Url.h"

#include <cctype>

#include "runtime/core/LocaleFree.h"

namespace rt {
namespace {

std::string encodeKeeping(std::string_view text, std::string_view alsoKeep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, because a negative char is not valid for isalnum and would give a wrong index into
    // hex. A space, 0x20, yields digits 2 and 0.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            alsoKeep.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string Url::encodeComponent(std::string_view text) { return encodeKeeping(text, ""); }

std::string Url::encodeUriComponent(std::string_view text) { return encodeKeeping(text, "!'()*"); }

std::string Url::buildQuery(const QueryPairs& pairs) {
    std::string q;
    for (const auto& [name, value] : pairs) {
        if (!q.empty()) q += '&';
        q += encodeComponent(name);
        q += '=';
        q += encodeComponent(value);
    }
    return q;
}

std::string Url::withQuery(const std::string& url, const QueryPairs& pairs) {
    if (pairs.empty()) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + buildQuery(pairs);
}

std::string Url::scheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string s;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // The first character must be a letter, and a "/" before the colon also means no scheme:
        // "a/b:c" gives "".
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.') || (i == 0 && !std::isalpha(c)))
            return "";
        s += asciiLower(static_cast<char>(c));
    }
    return s;
}

}  // namespace rt
