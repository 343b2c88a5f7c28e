#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

// The Adler-32 checksum of zlib.
class Adler {
public:
    static std::uint32_t compute(const void* data, std::size_t size);
};

}  // namespace host
