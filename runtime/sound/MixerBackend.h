#pragma once
#include <vector>

#include "runtime/sound/SoundBackend.h"

namespace rt {

// Sound through SDL_mixer. The device opens on the first play; where no
// device opens, the dummy driver is tried, and failing that every sound
// plays silently (the mixer still ends channels on the loop clock).
class MixerBackend : public SoundBackend {
public:
    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    int play(Sound& sound, double startMs, int plays, double volume) override;
    void stop(int voice) override;
    void setVolume(int voice, double volume) override;

    bool open();
    bool isOpen() const { return open_; }

private:
    struct Voice;
    bool tried_ = false;
    bool open_ = false;
    int frequency_ = 0, channels_ = 0, frameBytes_ = 0;
    int nextVoice_ = 1;
    std::vector<Voice*> byChannel_;
};

}  // namespace rt
