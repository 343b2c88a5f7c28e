#pragma once

namespace rt {

class Sound;

// Where sound actually goes. Timing never comes from here: the mixer ends
// channels on the loop clock, so a backend only starts, stops and sets
// volumes. A voice of 0 means the sound plays silently.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual int play(Sound& sound, double startMs, int plays, double volume) = 0;
    // The voice falls silent at once for the caller; what is heard may end
    // on a short fade.
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, double volume) = 0;
    // Run on every loop turn: lets go of what finished fading.
    virtual void update() {}
};

}  // namespace rt
