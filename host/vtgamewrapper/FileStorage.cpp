#include "host/vtgamewrapper/FileStorage.h"

#include <fstream>
#include <system_error>

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"

namespace host {

namespace {

// A flat name may still hold a later "/" (a sub-folder), but nothing that
// leaves the storage directory.
bool safeFlatName(const std::string& flat) { return !flat.empty() && rt::Files::isSafeName(flat); }

}  // namespace

std::filesystem::path FileStorage::getStorageDirectory() { return rt::Files::storageDirectory(); }

std::string FileStorage::flatName(const std::string& name) {
    std::string flat = name;
    if (auto at = flat.find('/'); at != std::string::npos) flat[at] = '_';
    if (auto at = flat.find('\\'); at != std::string::npos) flat[at] = '_';
    return flat;
}

std::string FileStorage::getFilePath(const std::string& name) {
    const std::string flat = flatName(name);
    if (!safeFlatName(flat)) return name;
    auto dir = getStorageDirectory();
    if (dir.empty()) return name;
    std::error_code ec;
    auto path = dir / flat;
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
    return name;
}

bool FileStorage::storeFile(const std::string& name, const rt::Bytes& bytes) {
    const std::string flat = flatName(name);
    if (!safeFlatName(flat)) {
        rt::logError("file storage: refused name '" + name + "'");
        return false;
    }
    auto dir = getStorageDirectory();
    if (dir.empty()) return false;
    auto path = dir / flat;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            rt::logError("file storage: cannot write " + path.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        rt::logError("file storage: cannot write " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace host
