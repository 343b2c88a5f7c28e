/*
 * Computes the checksum a byte at a time from a 256-entry table, built on the first call and kept.
 */
#include "host/wrappertools/CRC32.h"

#include <array>

namespace host {

namespace {
std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Eight shifts, low bit first, give the effect of one whole byte on the checksum.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}
}  // namespace

std::uint32_t CRC32::compute(const void* data, std::size_t size) {
    static const auto table = makeTable();
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace host
