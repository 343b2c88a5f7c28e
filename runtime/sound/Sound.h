#pragma once
#include <memory>
#include <string>

#include "runtime/module/Pack.h"

namespace rt {

class SoundChannel;

// A sound made from embedded bytes (WAV or OGG; the keys may still end in
// ".mp3"). Its length comes from the file's own header, so positions and
// ends are the same with or without an audio device.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    // Nothing (and a logged error naming the sound) for bytes that are
    // neither WAV nor OGG or whose header is unreadable.
    static std::shared_ptr<Sound> fromBytes(Bytes bytes, std::string name);

    const std::string& name() const { return name_; }
    const Bytes& bytes() const { return *bytes_; }
    double lengthMs() const { return lengthMs_; }
    bool isOgg() const { return ogg_; }

    // Plays from startMs, `loops` times in all (0 and 1 both play once),
    // each time from startMs; volume 0 to 1. The channel is never null.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    // Decoded form kept by the audio backend for this sound.
    std::shared_ptr<void> backendData;

    // The length of WAV or OGG bytes in ms; negative when unreadable.
    static double measureLengthMs(const Bytes& bytes, bool* isOgg = nullptr);

    // Where a WAV file's samples are and how they are laid out.
    struct WavLayout {
        int tag = 0;  // 1 integer PCM, 3 float (an extensible header's subformat)
        int channels = 0, rate = 0, bits = 0;
        std::uint32_t byteRate = 0;
        std::size_t dataOffset = 0, dataSize = 0;  // the size cut to what the file holds
    };
    static bool readWav(const Bytes& bytes, WavLayout& out);

private:
    Sound(std::shared_ptr<const Bytes> bytes, std::string name, double lengthMs, bool ogg)
        : bytes_(std::move(bytes)), name_(std::move(name)), lengthMs_(lengthMs), ogg_(ogg) {}
    std::shared_ptr<const Bytes> bytes_;
    std::string name_;
    double lengthMs_;
    bool ogg_;
};

}  // namespace rt
