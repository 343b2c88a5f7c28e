/*
 * Reads and writes files under two base folders, the application's and a per-user storage folder.
 * Names pass through resolve(), which checks them with isSafeName() before joining them to a base.
 * Writes go to a temporary file that is then renamed over the target, and reads share readAll().
 * The folder override, application id and rename hook are process-wide state; the id must be set
 * before storage is used.
 */
#include "runtime/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace fs = std::filesystem;

namespace rt {
namespace {

fs::path& appDirOverride() {
    static fs::path p;
    return p;
}

std::string& appId() {
    static std::string id;
    return id;
}

Files::RenameFn& renameFn() {
    static Files::RenameFn fn;
    return fn;
}

// The whole file, or why not (empty when it does not exist). Plain reads:
// a folder or a failing device gives an error, never an exception.
std::optional<Bytes> readAll(const fs::path& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file leaves error empty, which lets callers tell absence from failure.
        if (errno != ENOENT) error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return path below.
    std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { ::close(*f); });
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path.string() + ": not a regular file";
        return std::nullopt;
    }
    Bytes bytes;
    std::uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), buf, buf + n);
    }
}

// write() may take only part of the data, so it loops on the rest and retries when a signal
// interrupts.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

fs::path Files::applicationDirectory() {
    if (!appDirOverride().empty()) return appDirOverride();
    std::error_code ec;
    // On Linux this link names the running program; if it cannot be read, the current folder
    // stands in.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        logError("cannot find the executable's folder: " + ec.message());
        return fs::current_path(ec);
    }
    return exe.parent_path();
}

void Files::setRenameForTesting(RenameFn fn) { renameFn() = std::move(fn); }

void Files::setApplicationDirectory(fs::path dir) { appDirOverride() = std::move(dir); }

const std::string& Files::applicationId() { return appId(); }

void Files::setApplicationId(std::string id) { appId() = std::move(id); }

fs::path Files::storageDirectory() {
    // The id must be a single path component, so a slash that isSafeName() would allow inside a
    // name is refused here.
    if (!isSafeName(appId()) || appId().find('/') != std::string::npos) {
        logError("application id '" + appId() + "' cannot name a storage folder");
        return {};
    }
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is used instead.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            logError("neither XDG_DATA_HOME nor HOME is set: no storage folder");
            return {};
        }
        base = fs::path(home) / ".local" / "share";
    }
    fs::path dir = base / appId();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        logError("cannot create the storage folder " + dir.string() + ": " + ec.message());
        return {};
    }
    return dir;
}

// Refuses names that are empty, absolute, or contain a backslash or control character. ".." is
// compared with whole path parts, so "a/../b" fails while "a..b" passes.
bool Files::isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Files::resolve(Dir dir, const std::string& name) {
    if (!isSafeName(name)) {
        logError("refused file name '" + name + "': it would leave its folder");
        return std::nullopt;
    }
    fs::path base = dir == Dir::Application ? applicationDirectory() : storageDirectory();
    if (base.empty()) return std::nullopt;
    return base / name;
}

bool Files::exists(Dir dir, const std::string& name) {
    auto p = resolve(dir, name);
    std::error_code ec;
    // Folders count as absent, and the error code overload reports failure as false instead of
    // throwing.
    return p && fs::is_regular_file(*p, ec);
}

std::optional<Bytes> Files::readFile(Dir dir, const std::string& name) {
    auto p = resolve(dir, name);
    if (!p) return std::nullopt;
    std::string error;
    auto bytes = readAll(*p, error);
    // A missing file is not logged; the caller just gets nullopt.
    if (!error.empty()) logError(error);
    return bytes;
}

// The temporary file sits beside the target because rename() replaces a file in one step only
// within a filesystem. Readers see the old content or the new, not a partial file. Two writers of
// one path would share the same .tmp name, so calls for a path must not overlap.
bool Files::writeFileAtomic(const fs::path& path, const void* data, std::size_t size) {
    const fs::path tmp = path.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, so after a crash the final name does not point at
    // content that never reached the disk.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved now because close() can overwrite errno.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        logError("cannot write " + tmp.string() + ": " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    int renamed =
        renameFn() ? renameFn()(tmp.c_str(), path.c_str()) : ::rename(tmp.c_str(), path.c_str());
    if (renamed != 0) {
        logError("cannot replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open the folder does not turn the result
    // into false.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::writeFile(Dir dir, const std::string& name, const Bytes& bytes) {
    auto p = resolve(dir, name);
    if (!p) return false;
    std::error_code ec;
    // The name may hold subfolders, such as "saves/a.dat". An error here is not checked; the open
    // in writeFileAtomic() then fails and is logged.
    fs::create_directories(p->parent_path(), ec);
    return writeFileAtomic(*p, bytes.data(), bytes.size());
}

void Files::readAsync(Dir dir, const std::string& name, ReadDone done) {
    auto p = resolve(dir, name);
    if (!p) {
        // A refusal goes through the loop like a normal result, so the caller has one way of
        // receiving both.
        Loop::instance().later([done, name] { done(std::nullopt, "refused file name: " + name); });
        return;
    }
    // The path is resolved now and copied into the task, since name is a reference; the file is
    // read when the task runs.
    Loop::instance().later([done, path = *p] {
        std::string error;
        auto bytes = readAll(path, error);
        // Unlike readFile(), a missing file gets an error text here, so missing bytes come with a
        // reason.
        if (!bytes && error.empty()) error = "cannot read " + path.string() + ": no such file";
        done(std::move(bytes), error);
    });
}

}  // namespace rt
