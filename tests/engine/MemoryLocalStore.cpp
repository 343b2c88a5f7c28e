// An in-memory stand-in for the device store until the real one is in the
// tree: flush() copies into a process-wide "disk", open() reads it back.
#include <cstdlib>
#include <map>

#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"

namespace rt {
namespace {
std::map<std::string, ValueMap>& disk() {
    static std::map<std::string, ValueMap> d;
    return d;
}
std::map<std::string, std::shared_ptr<LocalStore>>& opened() {
    static std::map<std::string, std::shared_ptr<LocalStore>> o;
    return o;
}
}  // namespace

// While a name stays in the map, the same instance comes back, with its unflushed changes. After
// closeAll a new instance is built from the disk.
std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    auto& o = opened();
    auto it = o.find(name);
    if (it != o.end()) return it->second;
    auto s = std::make_shared<LocalStore>(name);
    o[name] = s;
    return s;
}
// Nothing is flushed here, so unwritten changes go with the last owner of a store.
void LocalStore::closeAll() { opened().clear(); }
LocalStore::LocalStore(std::string name) : name_(std::move(name)) { load(); }
namespace {
// The data home is part of the key, so changing XDG_DATA_HOME gives a store a separate disk entry.
// Without the variable, "a" becomes "/a".
std::string diskKey(const std::string& name) {
    const char* home = std::getenv("XDG_DATA_HOME");
    return std::string(home ? home : "") + "/" + name;
}
}  // namespace
// An unknown key creates an empty entry, so a new store starts empty.
void LocalStore::load() { data_ = disk()[diskKey(name_)]; }
bool LocalStore::has(const std::string& key) const { return data_.count(key) > 0; }
Value LocalStore::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? Value() : it->second;
}
void LocalStore::set(const std::string& key, Value value) { data_[key] = std::move(value); }
void LocalStore::remove(const std::string& key) { data_.erase(key); }
void LocalStore::clear() { data_.clear(); }
std::vector<std::string> LocalStore::keys() const {
    std::vector<std::string> k;
    for (auto& [key, v] : data_) k.push_back(key);
    return k;
}
bool LocalStore::flush() {
    // Replaces the whole entry, so removed keys disappear from the disk too.
    disk()[diskKey(name_)] = data_;
    return true;
}
std::filesystem::path LocalStore::filePath() const { return name_; }
}  // namespace rt
