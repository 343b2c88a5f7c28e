#pragma once
#include <string>
#include <vector>

#include "runtime/sound/SoundBackend.h"

namespace rt {

// Records what would have been heard; for tests. Install with
// SoundMixer::setBackend and keep the pointer to read the record.
class FakeSoundBackend : public SoundBackend {
public:
    struct Call {
        enum class Kind { Play, Stop, Volume } kind;
        int voice;
        std::string sound;  // for plays
        double startMs = 0;
        int plays = 0;
        double volume = 0;
    };

    int play(Sound& sound, double startMs, int plays, double volume) override;
    void stop(int voice) override;
    void setVolume(int voice, double volume) override;

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> plays() const;
    // Voices started and not yet stopped.
    const std::vector<int>& sounding() const { return sounding_; }
    double volumeOf(int voice) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::vector<int> sounding_;
    int next_ = 1;
};

}  // namespace rt
