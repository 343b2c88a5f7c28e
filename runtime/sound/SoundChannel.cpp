/*
 * Works out where a playback stands from the loop clock, with no word from the audio device. While
 * playing, the position is computed from the start time; stop() and finish() freeze it. stop()
 * also tells the mixer to let the channel go, while finish() leaves that to the mixer's poll().
 */
#include "runtime/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Loop.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {

namespace {
double clamp01(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }
}  // namespace

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, double startMs, int plays, double volume,
                           double startedAt, ScopeId scope)
    : sound_(std::move(sound)),
      startMs_(std::min(startMs, sound_->lengthMs())),
      plays_(plays),
      volume_(clamp01(volume)),
      startedAt_(startedAt),
      scope_(scope),
      frozen_(startMs_) {}

double SoundChannel::endTime() const {
    const double segment = sound_->lengthMs() - startMs_;
    return startedAt_ + segment * plays_;
}

// With a 1000 ms sound played twice from 200, a segment is 800: 900 ms in gives 200 + 100 = 300,
// and from 1600 on the answer is 1000.
double SoundChannel::positionAt(double now) const {
    const double segment = sound_->lengthMs() - startMs_;
    if (segment <= 0) return startMs_;
    const double elapsed = std::max(0.0, now - startedAt_);
    if (elapsed >= segment * plays_) return sound_->lengthMs();
    return startMs_ + std::fmod(elapsed, segment);
}

double SoundChannel::position() const {
    return playing_ ? positionAt(Loop::instance().now()) : frozen_;
}

void SoundChannel::stop() {
    if (!playing_) return;
    frozen_ = positionAt(Loop::instance().now());
    playing_ = false;
    SoundMixer::stopped(*this);
}

void SoundChannel::finish(double now) {
    frozen_ = positionAt(now);
    playing_ = false;
}

void SoundChannel::setVolume(double volume) {
    volume_ = clamp01(volume);
    if (playing_) SoundMixer::volumeChanged(*this);
}

}  // namespace rt
