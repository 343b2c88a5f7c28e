#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/core/Log.h"

namespace fuzz {

// Log lines would be most of the work; a fuzzer wants none of them.
inline void quiet() {
    static const bool once = [] {
        rt::Log::setThreshold(static_cast<rt::LogLevel>(static_cast<int>(rt::LogLevel::Error) + 1));
        return true;
    }();
    (void)once;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
