#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace host {

// The entry a protocol text names in a table of (text, entry) rows; nothing
// for a text the table does not hold.
template <typename T, std::size_t N>
std::optional<T> findNamed(const std::pair<const char*, T> (&table)[N], const std::string& text) {
    for (const auto& [name, entry] : table)
        if (text == name) return entry;
    return std::nullopt;
}

}  // namespace host
