/*
 * Builds small valid PNG and WAV files in memory, so asset tests need no files on disk.
 */
#pragma once
#include <cstdint>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/module/Pack.h"

namespace enginetest {

// A PNG of one colour.
inline rt::Bytes png(int w, int h, std::uint32_t argb) {
    auto b = rt::BitmapData::create(w, h, true, argb);
    rt::Bytes out;
    b->encodePng(out);
    return out;
}

// A WAV of the given length: 8 kHz, mono, 8-bit, so 8 bytes a millisecond.
inline rt::Bytes wav(int ms) {
    // Appends the lowest n bytes of v, low byte first: 8000 in four bytes becomes 40 1F 00 00 in
    // hexadecimal.
    auto put = [](rt::Bytes& b, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto text = [](rt::Bytes& b, const char* s) {
        for (; *s; ++s) b.push_back(static_cast<std::uint8_t>(*s));
    };
    // A multiple of 8 and so even, which means the chunk needs no padding byte.
    const std::uint32_t data = static_cast<std::uint32_t>(ms) * 8;
    rt::Bytes b;
    text(b, "RIFF");
    // The size counts what follows this field: 30 ms give 240 data bytes and a value of 276.
    put(b, 36 + data, 4);
    text(b, "WAVEfmt ");
    put(b, 16, 4);
    put(b, 1, 2);
    put(b, 1, 2);
    put(b, 8000, 4);
    put(b, 8000, 4);
    put(b, 1, 2);
    put(b, 8, 2);
    text(b, "data");
    put(b, data, 4);
    // A ramp from 128 to 143, so the samples are not all silence.
    for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(128 + (i % 16)));
    return b;
}

}  // namespace enginetest
