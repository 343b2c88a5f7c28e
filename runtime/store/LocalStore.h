#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Value.h"

namespace rt {

// A named key-value store kept on the device: one file per store under the
// storage directory, written atomically (temp file, flush, rename). Values
// are texts, numbers (Int and Number kept apart; NaN and infinities kept),
// flags, lists and maps. A file that cannot be read is moved aside with a
// logged error and the store starts empty.
class LocalStore {
public:
    // One instance per name in the process; opening reads the file.
    static std::shared_ptr<LocalStore> open(const std::string& name);
    // Drops every open instance (tests, module reload); unsaved changes are lost.
    static void closeAll();

    const std::string& name() const { return name_; }
    bool has(const std::string& key) const;
    Value get(const std::string& key) const;  // none when absent
    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;

    // Writes the whole store; false (and a logged error) when it could not.
    bool flush();

    // <storage directory>/<name>.store; empty when the name cannot name a
    // file (a "/", "..", a backslash): such a store lives in memory only.
    std::filesystem::path filePath() const;

    // The file form of one value and back; exact for every kind a store holds.
    static std::string encode(const Value& value);
    static bool decode(const std::string& text, Value& out);

    explicit LocalStore(std::string name);

private:
    std::string name_;
    ValueMap data_;
    std::filesystem::path path_;
    void load();
    void moveAside(const std::string& why);
};

}  // namespace rt
