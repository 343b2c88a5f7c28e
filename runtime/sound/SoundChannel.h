#pragma once
#include <memory>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Scope.h"

namespace rt {

class Sound;

// One playback of a sound. Dispatches "soundComplete" when it reaches its
// natural end (never when stopped). The position (ms within the sound) is
// kept after it stops or ends.
class SoundChannel : public EventDispatcher {
public:
    void stop();
    double position() const;
    double volume() const { return volume_; }
    void setVolume(double volume);
    bool playing() const { return playing_; }
    const std::shared_ptr<Sound>& sound() const { return sound_; }
    ScopeId scope() const { return scope_; }

    SoundChannel(std::shared_ptr<Sound> sound, double startMs, int plays, double volume,
                 double startedAt, ScopeId scope);

private:
    friend class SoundMixer;
    double endTime() const;
    double positionAt(double now) const;
    void finish(double now);

    std::shared_ptr<Sound> sound_;
    double startMs_;
    int plays_;
    double volume_;
    double startedAt_;
    ScopeId scope_;
    bool playing_ = true;
    double frozen_ = 0;
    int voice_ = 0;
};

}  // namespace rt
