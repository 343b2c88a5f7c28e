#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

class Url {
public:
    // RFC 3986 query component: every UTF-8 byte outside A-Z a-z 0-9 - . _ ~
    // as "%" and two upper-case hex digits (space is "%20").
    static std::string encodeComponent(std::string_view text);
    // The script-style URI component encoder, which also leaves ! ' ( ) * alone.
    static std::string encodeUriComponent(std::string_view text);
    // name=value pairs, each side encoded, joined by "&".
    static std::string buildQuery(const QueryPairs& pairs);
    // The address with the pairs appended after "?" (or "&" when it has a query).
    static std::string withQuery(const std::string& url, const QueryPairs& pairs);
    // The scheme before the first ':', lower-cased; "" when there is none.
    static std::string scheme(std::string_view url);
};

}  // namespace rt
