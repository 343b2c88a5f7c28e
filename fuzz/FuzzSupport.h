#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/core/Log.h"

namespace fuzz {

// Log lines would be most of the work; a fuzzer wants none of them. What
// the game would store goes to a folder of this run's own, removed at exit.
inline void quiet() {
    static const bool once = [] {
        rt::Log::setThreshold(static_cast<rt::LogLevel>(static_cast<int>(rt::LogLevel::Error) + 1));
        static std::string dir =
            (std::filesystem::temp_directory_path() / "wmfuzz-XXXXXX").string();
        if (::mkdtemp(dir.data())) {
            ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            });
        }
        return true;
    }();
    (void)once;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
