/*
 * Gives tests a folder of their own, environment variables that are put back, and whole-file
 * reads. Constructors make the change and destructors undo it, so a test that ends early still
 * cleans up.
 */
#include "tests/runtime/support/TempDir.h"

#include <unistd.h>

#include <stdexcept>

namespace rt::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wmtest-XXXXXX").string();
    // mkdtemp() writes the final name over the X's in tmpl, so path_ is taken afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& name) const { return readText(path_ / name); }

EnvGuard::EnvGuard(const char* name, const std::string& value) : name_(name) {
    // A variable that was not set leaves old_ empty and is unset again later, not set to "".
    if (const char* v = std::getenv(name)) old_ = v;
    ::setenv(name, value.c_str(), 1);
}

EnvGuard::~EnvGuard() {
    if (old_)
        ::setenv(name_.c_str(), old_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

std::string readText(const std::filesystem::path& p) {
    // A file that cannot be opened reads as empty text.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace rt::test
