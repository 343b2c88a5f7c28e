#pragma once
#include <memory>
#include <vector>

#include "runtime/core/Scope.h"
#include "runtime/sound/SoundBackend.h"

namespace rt {

class SoundChannel;
class Sound;

// The process's sound output: the one global volume, the live channels and
// the backend (SDL_mixer by default, opened on first use; silent where no
// device can be opened). Channels end on the loop clock in the network
// phase of a turn; revoking a scope stops its channels without a notice.
class SoundMixer {
public:
    static double volume();
    static void setVolume(double volume);  // 0 to 1, over every channel
    static void stopAll();

    // Replaces the backend (tests give a fake; null plays everything silently).
    static void setBackend(std::unique_ptr<SoundBackend> backend);
    static SoundBackend* backend();
    // Drops channels, the global volume and the backend back to the default.
    static void reset();

    static std::vector<std::shared_ptr<SoundChannel>> liveChannels();

    // Run by the loop: ends channels due by now; stops a revoked scope's channels.
    static void poll();
    static void revoke(ScopeId scope);

private:
    friend class Sound;
    friend class SoundChannel;
    static void start(const std::shared_ptr<SoundChannel>& channel);
    static void stopped(SoundChannel& channel);
    static void volumeChanged(SoundChannel& channel);
};

}  // namespace rt
