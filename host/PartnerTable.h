#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"

namespace host {

// The implementations of one partner family this build can make, by name.
// Start-up asks once; a row's `create` may decline (nothing made), and a
// name with no row or a declining row gets the family's Null partner, with
// a trace line naming what was asked for.
template <typename Interface, typename... Args>
class PartnerTable {
public:
    using Create = std::function<std::shared_ptr<Interface>(Args...)>;
    struct Row {
        std::string name;
        Create create;
    };

    PartnerTable(std::string family, Create makeNull, std::vector<Row> rows = {})
        : family_(std::move(family)), makeNull_(std::move(makeNull)), rows_(std::move(rows)) {}

    // The row of the name, replaced or added.
    void set(const std::string& name, Create create) {
        for (auto& row : rows_) {
            if (row.name == name) {
                row.create = std::move(create);
                return;
            }
        }
        rows_.push_back({name, std::move(create)});
    }

    std::shared_ptr<Interface> choose(const std::string& name, Args... args) const {
        for (const auto& row : rows_) {
            if (row.name != name) continue;
            if (auto made = row.create(args...)) return made;
            break;
        }
        rt::trace("host: " + family_ + " " + name + " not available; the null one stands in");
        return makeNull_(args...);
    }

    const std::vector<Row>& rows() const { return rows_; }

private:
    std::string family_;
    Create makeNull_;
    std::vector<Row> rows_;
};

}  // namespace host
