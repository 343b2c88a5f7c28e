/*
 * Splits a tab-separated row into a package id and an optional label.
 */
#include "host/wrappertools/PackageInfo.h"

namespace host {

PackageInfo PackageInfo::parseFromTabbedRow(const std::string& row) {
    PackageInfo info;
    auto tab = row.find('\t');
    info.packageId = row.substr(0, tab);
    if (tab != std::string::npos) {
        auto next = row.find('\t', tab + 1);
        // Later columns are dropped: "a\tb\tc" gives "b".
        info.label = row.substr(tab + 1, next == std::string::npos ? next : next - tab - 1);
    }
    return info;
}

}  // namespace host
