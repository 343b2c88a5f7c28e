#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

// The CRC-32 of zlib and IEEE 802.3 (reflected, initial and final inversion).
class CRC32 {
public:
    static std::uint32_t compute(const void* data, std::size_t size);
};

}  // namespace host
