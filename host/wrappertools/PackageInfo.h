#pragma once
#include <optional>
#include <string>

namespace host {

// One installed package: its id and, when the row has a tab, its label.
struct PackageInfo {
    std::string packageId;
    std::optional<std::string> label;

    static PackageInfo parseFromTabbedRow(const std::string& row);
};

}  // namespace host
