/*
 * Keeps the live channels, the global volume and the backend in one shared state, and ties them to
 * the loop. start() lists a channel and asks the backend for a voice; the channel leaves the list
 * through stopped() or through poll(), which ends it by the clock even when its voice is 0. A
 * natural end sends an event, stopping does not.
 */
#include "runtime/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/LoopHook.h"
#include "runtime/sound/MixerBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"

namespace rt {
namespace {

struct State {
    double volume = 1;
    // Tells a null backend that was chosen from one not made yet, so activeBackend() does not
    // replace the former.
    bool customBackend = false;
    std::unique_ptr<SoundBackend> backend;
    std::vector<std::shared_ptr<SoundChannel>> live;
    LoopHook hook{Loop::Phase::Network, [] { SoundMixer::poll(); }};
    LoopRevoker revoker{[](ScopeId s) { SoundMixer::revoke(s); }};
};

State& state() {
    static State s;
    return s;
}

SoundBackend* activeBackend() {
    State& s = state();
    if (!s.backend && !s.customBackend) s.backend = std::make_unique<MixerBackend>();
    return s.backend.get();
}

void removeLive(SoundChannel* c) {
    auto& live = state().live;
    live.erase(
        std::remove_if(live.begin(), live.end(), [c](const auto& p) { return p.get() == c; }),
        live.end());
}

}  // namespace

double SoundMixer::volume() { return state().volume; }

void SoundMixer::setVolume(double volume) {
    State& s = state();
    s.volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    for (auto& c : s.live) volumeChanged(*c);
}

void SoundMixer::stopAll() {
    // A copy, because stop() erases the channel from the live list.
    auto live = state().live;
    for (auto& c : live) c->stop();
}

void SoundMixer::setBackend(std::unique_ptr<SoundBackend> backend) {
    // Voice numbers belong to the old backend, so the channels are stopped while it still exists.
    stopAll();
    State& s = state();
    s.backend = std::move(backend);
    s.customBackend = true;
}

SoundBackend* SoundMixer::backend() { return activeBackend(); }

void SoundMixer::reset() {
    stopAll();
    State& s = state();
    s.live.clear();
    s.volume = 1;
    s.backend.reset();
    s.customBackend = false;
}

std::vector<std::shared_ptr<SoundChannel>> SoundMixer::liveChannels() { return state().live; }

void SoundMixer::start(const std::shared_ptr<SoundChannel>& channel) {
    State& s = state();
    s.hook.ensure();
    s.revoker.ensure();
    s.live.push_back(channel);
    if (SoundBackend* b = activeBackend())
        channel->voice_ = b->play(*channel->sound(), channel->startMs_, channel->plays_,
                                  channel->volume() * s.volume);
}

void SoundMixer::stopped(SoundChannel& channel) {
    State& s = state();
    if (channel.voice_ && s.backend) s.backend->stop(channel.voice_);
    channel.voice_ = 0;
    removeLive(&channel);
}

void SoundMixer::volumeChanged(SoundChannel& channel) {
    State& s = state();
    if (channel.voice_ && s.backend)
        s.backend->setVolume(channel.voice_, channel.volume() * s.volume);
}

void SoundMixer::poll() {
    State& s = state();
    // Comes before the empty check, since stopped voices may still be fading when no channel is
    // live.
    if (s.backend) s.backend->update();
    if (s.live.empty()) return;
    const double now = Loop::instance().now();
    // Collected before any event goes out, because handlers may start or stop channels and so
    // change the live list.
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (auto& c : s.live)
        if (now >= c->endTime()) ended.push_back(c);
    // Events go out in order of end time even when one slow turn covers several ends; ties keep
    // the order of the live list.
    std::stable_sort(ended.begin(), ended.end(),
                     [](const auto& a, const auto& b) { return a->endTime() < b->endTime(); });
    for (auto& c : ended) {
        if (!c->playing()) continue;  // stopped by an earlier notice
        // The channel is let go before the event, so a handler sees it stopped at its final
        // position and may play the sound again.
        c->finish(now);
        if (c->voice_ && s.backend) s.backend->stop(c->voice_);
        c->voice_ = 0;
        removeLive(c.get());
        ScopeGuard guard(c->scope());
        Event e(EventType::SOUND_COMPLETE);
        c->dispatchEvent(e);
    }
}

void SoundMixer::revoke(ScopeId scope) {
    auto live = state().live;
    for (auto& c : live)
        if (c->scope() == scope) c->stop();
}

}  // namespace rt
