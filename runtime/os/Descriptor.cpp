/*
 * Picks the descriptor's path from the command line and reads the file whole. locate() returns at
 * the first flag that has a value and does not check that the file exists. A bad path shows up
 * only in read().
 */
#include "runtime/os/Descriptor.h"

#include <fstream>

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"

namespace rt {

std::filesystem::path Descriptor::locate(const std::vector<std::string>& args) {
    const std::string flag = "--descriptor";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == flag) {
            // Taken as it stands, even when it looks like another flag.
            if (i + 1 < args.size()) return args[i + 1];
            logError("--descriptor needs a file; using the default descriptor");
        } else if (args[i].rfind(flag + "=", 0) == 0) {
            return args[i].substr(flag.size() + 1);
        }
    }
    return Files::applicationDirectory() / kDefaultName;
}

std::filesystem::path Descriptor::locate(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return locate(args);
}

std::optional<std::string> Descriptor::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("application descriptor " + path.string() + " cannot be read");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fault in mid-read discards the text gathered so far.
    if (in.bad()) {
        logError("application descriptor " + path.string() + " cannot be read");
        return std::nullopt;
    }
    return text;
}

}  // namespace rt
