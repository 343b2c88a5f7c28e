#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/module/Pack.h"

namespace rt {

// The two places a program reads and writes: the application directory
// (where the executable lies; read only in practice) and the storage
// directory ($XDG_DATA_HOME/<application id>/, else ~/.local/share/<id>/).
class Files {
public:
    enum class Dir { Application, Storage };

    static std::filesystem::path applicationDirectory();
    // Tests point this elsewhere; empty restores the executable's folder.
    static void setApplicationDirectory(std::filesystem::path dir);

    static const std::string& applicationId();
    static void setApplicationId(std::string id);

    // Created on demand; empty (and a logged error) when it cannot be.
    static std::filesystem::path storageDirectory();

    // A name relative to its directory; sub-folders are allowed, but an
    // absolute name, a ".." part, a backslash or a control character is
    // refused with a logged error.
    static bool isSafeName(const std::string& name);
    static std::optional<std::filesystem::path> resolve(Dir dir, const std::string& name);

    static bool exists(Dir dir, const std::string& name);
    // None when it cannot be read; any reason but its absence (a folder in
    // its place, an I/O error) is logged. Never throws.
    static std::optional<Bytes> readFile(Dir dir, const std::string& name);
    // Replaces the file whole (temp file, fsync, rename); false and a logged error on failure.
    static bool writeFile(Dir dir, const std::string& name, const Bytes& bytes);
    static bool writeFileAtomic(const std::filesystem::path& path, const void* data,
                                std::size_t size);

    // Tests make the final rename of an atomic write fail.
    using RenameFn = std::function<int(const char* from, const char* to)>;
    static void setRenameForTesting(RenameFn fn);

    using ReadDone = std::function<void(std::optional<Bytes> bytes, const std::string& error)>;
    // Reads on a later loop turn; the callback belongs to the caller's scope
    // and is dropped if that scope is revoked first.
    static void readAsync(Dir dir, const std::string& name, ReadDone done);
};

}  // namespace rt
