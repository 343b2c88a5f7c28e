/*
 * Adds the bytes into two running sums modulo 65521 and packs them into 32 bits; empty input gives
 * 1.
 */
#include "host/wrappertools/Adler.h"

namespace host {

std::uint32_t Adler::compute(const void* data, std::size_t size) {
    constexpr std::uint32_t MOD = 65521;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + p[i]) % MOD;
        b = (b + a) % MOD;
    }
    return (b << 16) | a;
}

}  // namespace host
