#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/sound/SoundBackend.h"

namespace rt {

// Sound through SDL_mixer. The device opens on the first play; where no
// device opens, the dummy driver is tried, and failing that every sound
// plays silently (the mixer still ends channels on the loop clock).
//
// Volumes are applied sample by sample in a per-channel effect, so a volume
// change glides over a few milliseconds and a stop fades out instead of
// cutting the wave mid-swing (which is heard as a click). A stopped channel
// keeps its mixer slot until its fade has played; update() lets it go.
//
// A long WAV sound (the music) is not decoded whole: its samples are read
// from the sound's own bytes and converted as the device asks for them, in
// an effect on a channel that plays silence, so its loops join without a
// gap and its volume goes through the same gain as any other channel.
class MixerBackend : public SoundBackend {
public:
    static constexpr double kFadeMs = 5;
    // WAV sounds whose samples in the device's format would take more bytes
    // than this are streamed.
    static constexpr std::size_t kStreamAbove = 512 * 1024;

    explicit MixerBackend(std::size_t streamAbove = kStreamAbove);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    int play(Sound& sound, double startMs, int plays, double volume) override;
    void stop(int voice) override;
    void setVolume(int voice, double volume) override;
    void update() override;

    bool open();
    bool isOpen() const { return open_; }
    // Mixer slots still sounding, fading ones included.
    int busyChannels() const;

    struct Gain;
    struct Stream;

private:
    struct Voice;
    std::unique_ptr<Stream> openStream(Sound& sound, double startMs, int plays);
    std::size_t streamAbove_;
    std::vector<std::uint8_t> silence_;  // what a streaming channel plays
    void release(int channel);
    bool tried_ = false;
    bool open_ = false;
    int frequency_ = 0, channels_ = 0, frameBytes_ = 0;
    bool rampable_ = false;  // the device format is one the effect can scale
    int nextVoice_ = 1;
    std::vector<Voice*> byChannel_;
    std::unique_ptr<Gain[]> gains_;  // one per mixer channel, shared with the audio thread
};

}  // namespace rt
