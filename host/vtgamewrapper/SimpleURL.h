#pragma once
#include <optional>
#include <string>

namespace host {

// A link split at its first "://".
class SimpleURL {
public:
    SimpleURL() = default;
    SimpleURL(std::optional<std::string> protocol, std::string rest)
        : protocol(std::move(protocol)), rest(std::move(rest)) {}

    static SimpleURL parseString(const std::string& link);
    // protocol + "://" + rest; the bare rest when there is no scheme.
    std::string toString() const;

    std::optional<std::string> protocol;
    std::string rest;
};

}  // namespace host
