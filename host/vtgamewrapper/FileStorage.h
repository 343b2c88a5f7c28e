#pragma once
#include <filesystem>
#include <string>

#include "runtime/module/Pack.h"

namespace host {

// Updated copies of the game's files, kept flat in the storage directory.
class FileStorage {
public:
    FileStorage() = delete;

    static std::filesystem::path getStorageDirectory();
    // The first "/" and then the first "\" of the name become "_".
    static std::string flatName(const std::string& name);
    // The stored copy's path when there is one, else the name as given.
    static std::string getFilePath(const std::string& name);
    // False (logged) when the name is unsafe or the file cannot be written.
    static bool storeFile(const std::string& name, const rt::Bytes& bytes);
};

}  // namespace host
