/*
 * Appends each play, stop and volume change to one log in call order and answers queries by
 * scanning it, with sounding voices listed apart.
 */
#include "runtime/sound/FakeSoundBackend.h"

#include <algorithm>

#include "runtime/sound/Sound.h"

namespace rt {

int FakeSoundBackend::play(Sound& sound, double startMs, int plays, double volume) {
    // Numbers start at 1 and go on rising after clear().
    int voice = next_++;
    calls_.push_back({Call::Kind::Play, voice, sound.name(), startMs, plays, volume});
    sounding_.push_back(voice);
    return voice;
}

void FakeSoundBackend::stop(int voice) {
    calls_.push_back({Call::Kind::Stop, voice, "", 0, 0, 0});
    // Stopping a voice that is not sounding erases nothing, though the call is logged.
    sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), voice), sounding_.end());
}

void FakeSoundBackend::setVolume(int voice, double volume) {
    calls_.push_back({Call::Kind::Volume, voice, "", 0, 0, volume});
}

std::vector<FakeSoundBackend::Call> FakeSoundBackend::plays() const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.kind == Call::Kind::Play) out.push_back(c);
    return out;
}

double FakeSoundBackend::volumeOf(int voice) const {
    // The latest entry wins: played at 1, then set to 0.5, gives 0.5; -1 means none logged.
    double v = -1;
    for (const auto& c : calls_)
        if (c.voice == voice && (c.kind == Call::Kind::Play || c.kind == Call::Kind::Volume))
            v = c.volume;
    return v;
}

}  // namespace rt
