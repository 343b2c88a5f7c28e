#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Where the application descriptor is and what it says; the host parses it.
class Descriptor {
public:
    static constexpr const char* kDefaultName = "application.xml";

    // "--descriptor FILE" (or "--descriptor=FILE") among the arguments, else
    // the default name beside the executable.
    static std::filesystem::path locate(const std::vector<std::string>& args);
    static std::filesystem::path locate(int argc, char** argv);
    // The file's text; nothing (and a logged error naming it) when unreadable.
    static std::optional<std::string> read(const std::filesystem::path& path);
};

}  // namespace rt
