/*
 * Turns raw WAV or OGG bytes into a Sound with a known length, and starts playbacks of it.
 * fromBytes() measures the length by trying the WAV chunks first and the OGG pages second; a
 * negative result from both means no Sound is made. play() stamps a new channel with the loop's
 * clock and the current scope and hands it to the mixer. No samples are decoded here.
 */
#include "runtime/sound/Sound.h"

#include <cstring>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

// Little-endian, whatever the host's byte order. There is no bounds check, so the caller must know
// that at + 3 is inside the bytes.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint64_t u64(const Bytes& b, std::size_t at) {
    return std::uint64_t(u32(b, at)) | std::uint64_t(u32(b, at + 4)) << 32;
}

std::uint16_t u16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

double wavLength(const Bytes& b) {
    Sound::WavLayout w;
    if (!Sound::readWav(b, w) || w.byteRate == 0) return -1;
    // 88200 data bytes at 176400 bytes a second give 500 ms.
    return static_cast<double>(w.dataSize) * 1000.0 / w.byteRate;
}

double oggLength(const Bytes& b) {
    if (b.size() < 28 || std::memcmp(b.data(), "OggS", 4)) return -1;
    const std::size_t segments = b[26];
    // The page header is 27 bytes plus one length byte per segment, so with one segment the first
    // packet starts at 28. The 19 bytes asked for next cover the furthest header field read, and
    // keep size - 14 from wrapping in the search below.
    const std::size_t packet = 27 + segments;
    if (packet + 19 > b.size()) return -1;
    double rate = 0, preSkip = 0;
    if (!std::memcmp(b.data() + packet, "\x01vorbis", 7)) {
        rate = u32(b, packet + 12);
    } else if (!std::memcmp(b.data() + packet, "OpusHead", 8)) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = b[packet + 10] | (b[packet + 11] << 8);
    }
    if (rate <= 0) return -1;
    // The last page's granule position is the sample count.
    for (std::size_t at = b.size() - 14; at > 0; --at) {
        if (b[at] == 'O' && !std::memcmp(b.data() + at, "OggS", 4)) {
            const std::uint64_t granule = u64(b, at + 6);
            if (granule == ~std::uint64_t(0)) continue;  // a page with no finished packet
            // Opus counts its pre-skip in the granule: 48312 with a pre-skip of 312 leaves 48000
            // samples, or 1000 ms.
            const double samples = static_cast<double>(granule) - preSkip;
            return samples > 0 ? samples * 1000.0 / rate : 0;
        }
    }
    return -1;
}

}  // namespace

bool Sound::readWav(const Bytes& b, WavLayout& out) {
    out = {};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return false;
    bool fmt = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = u32(b, at + 4);
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16 && at + 8 + 16 <= b.size()) {
            const std::size_t f = at + 8;
            out.tag = u16(b, f);
            out.channels = u16(b, f + 2);
            out.rate = static_cast<int>(u32(b, f + 4));
            out.byteRate = u32(b, f + 8);
            out.bits = u16(b, f + 14);
            // An extensible header names the real format in its subformat.
            if (out.tag == 0xFFFE && size >= 40 && f + 26 <= b.size()) out.tag = u16(b, f + 24);
            fmt = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (!fmt) return false;
            // A data size running past the file (a streamed header) counts what is there.
            const std::size_t avail = b.size() - (at + 8);
            out.dataOffset = at + 8;
            out.dataSize = size > avail ? avail : size;
            return true;
        }
        // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on
        // 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    return false;
}

double Sound::measureLengthMs(const Bytes& bytes, bool* isOgg) {
    double wav = wavLength(bytes);
    if (wav >= 0) {
        if (isOgg) *isOgg = false;
        return wav;
    }
    if (isOgg) *isOgg = true;
    return oggLength(bytes);
}

std::shared_ptr<Sound> Sound::fromBytes(Bytes bytes, std::string name) {
    bool ogg = false;
    const double length = measureLengthMs(bytes, &ogg);
    if (length < 0) {
        logError("sound '" + name + "' is neither a readable WAV nor OGG file");
        return nullptr;
    }
    return std::shared_ptr<Sound>(
        new Sound(std::make_shared<const Bytes>(std::move(bytes)), std::move(name), length, ogg));
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    // Written as a negation so that NaN also becomes 0.
    if (!(startMs >= 0)) startMs = 0;
    auto channel =
        std::make_shared<SoundChannel>(shared_from_this(), startMs, loops < 1 ? 1 : loops, volume,
                                       Loop::instance().now(), Scope::current());
    SoundMixer::start(channel);
    return channel;
}

}  // namespace rt
