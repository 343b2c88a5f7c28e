#include "runtime/sound/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include "runtime/core/Log.h"
#include "runtime/sound/Sound.h"

namespace rt {

constexpr int kChannels = 32;
// A stop whose fade the audio thread never played (a stalled device) is let
// go after this long all the same.
constexpr Uint32 kFadeGiveUpMs = 2000;

namespace {
// What a sound keeps for this backend; a null chunk marks a failed decode.
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    ~Decoded() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};
}  // namespace

// The gain of one mixer channel. The game thread sets the target; the audio
// thread glides towards it over rampFrames and, after a stop, reports when
// the fade has reached silence. The plain fields belong to the audio thread
// except while no effect is registered on the channel.
struct MixerBackend::Gain {
    std::atomic<float> target{1};
    std::atomic<bool> stopping{false};
    std::atomic<bool> silent{false};
    float current = 1, heading = 1, step = 0;
    int left = 0;
    int rampFrames = 1;
    int channels = 2;
    bool isFloat = false;
};

namespace {

template <typename T>
void scaleFrames(MixerBackend::Gain& g, T* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (g.left > 0) g.current = --g.left == 0 ? g.heading : g.current + g.step;
        for (int c = 0; c < g.channels; ++c) {
            T& s = samples[f * g.channels + c];
            if constexpr (std::is_same_v<T, float>)
                s *= g.current;
            else
                s = static_cast<T>(std::lrint(static_cast<float>(s) * g.current));
        }
    }
}

void applyGain(int, void* stream, int len, void* udata) {
    auto& g = *static_cast<MixerBackend::Gain*>(udata);
    if (g.silent.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, static_cast<std::size_t>(len));
        return;
    }
    const bool stopping = g.stopping.load(std::memory_order_acquire);
    const float target = stopping ? 0.f : g.target.load(std::memory_order_relaxed);
    if (target != g.heading) {
        g.heading = target;
        g.left = g.rampFrames;
        g.step = (target - g.current) / static_cast<float>(g.rampFrames);
    }
    if (g.left == 0 && g.current == 1.f) return;
    const int frameBytes = (g.isFloat ? 4 : 2) * g.channels;
    if (g.isFloat)
        scaleFrames(g, static_cast<float*>(stream), len / frameBytes);
    else
        scaleFrames(g, static_cast<Sint16*>(stream), len / frameBytes);
    if (stopping && g.left == 0 && g.current == 0.f)
        g.silent.store(true, std::memory_order_release);
}

}  // namespace

// A sound read from its bytes as it plays. Made on the game thread; once its
// effect is registered only the audio thread touches it, until the channel
// is halted.
struct MixerBackend::Stream {
    std::shared_ptr<Sound> sound;  // keeps the bytes alive
    const Uint8* data = nullptr;
    std::size_t start = 0, end = 0, pos = 0;  // byte offsets into data
    std::size_t feed = 0;                     // bytes handed to the converter at a time
    int playsLeft = 1;
    bool ended = false;
    SDL_AudioStream* convert = nullptr;
    ~Stream() {
        if (convert) SDL_FreeAudioStream(convert);
    }
};

namespace {

// Fills a streaming channel's buffer with the next samples; each play
// starts again from the start position, through the same converter, so the
// join is seamless.
void fillFromStream(int, void* out, int len, void* udata) {
    auto& s = *static_cast<MixerBackend::Stream*>(udata);
    auto* dst = static_cast<Uint8*>(out);
    int got = 0;
    while (got < len) {
        const int n = SDL_AudioStreamGet(s.convert, dst + got, len - got);
        if (n < 0) break;
        got += n;
        if (got >= len || (n == 0 && s.ended)) break;
        if (n > 0) continue;
        if (s.pos >= s.end) {
            if (--s.playsLeft > 0) {
                s.pos = s.start;
            } else {
                SDL_AudioStreamFlush(s.convert);
                s.ended = true;
                continue;
            }
        }
        const std::size_t part = std::min(s.feed, s.end - s.pos);
        if (SDL_AudioStreamPut(s.convert, s.data + s.pos, static_cast<int>(part)) != 0) break;
        s.pos += part;
    }
    if (got < len) std::memset(dst + got, 0, static_cast<std::size_t>(len - got));
}

SDL_AudioFormat wavFormat(const Sound::WavLayout& w) {
    if (w.tag == 1 && w.bits == 8) return AUDIO_U8;
    if (w.tag == 1 && w.bits == 16) return AUDIO_S16LSB;
    if (w.tag == 1 && w.bits == 32) return AUDIO_S32LSB;
    if (w.tag == 3 && w.bits == 32) return AUDIO_F32LSB;
    return 0;
}

}  // namespace

struct MixerBackend::Voice {
    int id = 0;
    std::shared_ptr<void> decoded;   // keeps the whole sound's samples alive
    std::unique_ptr<Stream> stream;  // or reads them as it plays
    Mix_Chunk* part = nullptr;       // the samples from the start position on (or silence)
    bool ramped = false;             // its volume goes through the channel's Gain
    bool stopping = false;           // stopped; its fade is still playing
    Uint32 stoppedAt = 0;
};

MixerBackend::MixerBackend(std::size_t streamAbove)
    : streamAbove_(streamAbove), gains_(std::make_unique<Gain[]>(kChannels)) {}

MixerBackend::~MixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (int i = 0; i < static_cast<int>(byChannel_.size()); ++i) release(i);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open() {
    if (tried_) return open_;
    tried_ = true;
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ok && !std::getenv("SDL_AUDIODRIVER")) {
        logWarn(std::string("no audio device (") + SDL_GetError() + "); using the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (ok && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = false;
    }
    if (!ok) {
        logWarn(std::string("sound output unavailable (") + SDL_GetError() +
                "); sounds play silently");
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels_);
    frameBytes_ = (SDL_AUDIO_BITSIZE(format) / 8) * channels_;
    rampable_ = (format == AUDIO_S16SYS || format == AUDIO_F32SYS) && channels_ > 0;
    const int rampFrames =
        std::max(1, static_cast<int>(std::lround(kFadeMs * frequency_ / 1000.0)));
    for (int i = 0; i < kChannels; ++i) {
        gains_[i].rampFrames = rampFrames;
        gains_[i].channels = channels_;
        gains_[i].isFloat = format == AUDIO_F32SYS;
    }
    silence_.assign(static_cast<std::size_t>(4096 * std::max(frameBytes_, 1)),
                    format == AUDIO_U8 ? 0x80 : 0);
    Mix_AllocateChannels(kChannels);
    byChannel_.assign(kChannels, nullptr);
    open_ = true;
    return true;
}

void MixerBackend::release(int channel) {
    Voice* v = byChannel_[static_cast<std::size_t>(channel)];
    // Halting takes the mixer's lock, so the audio thread is done with the
    // channel (and its effect) once this returns, even when it had already
    // ended by itself.
    Mix_HaltChannel(channel);
    if (!v) return;
    Mix_FreeChunk(v->part);
    delete v;
    byChannel_[static_cast<std::size_t>(channel)] = nullptr;
}

std::unique_ptr<MixerBackend::Stream> MixerBackend::openStream(Sound& sound, double startMs,
                                                               int plays) {
    Sound::WavLayout w;
    if (sound.isOgg() || !Sound::readWav(sound.bytes(), w)) return nullptr;
    const SDL_AudioFormat from = wavFormat(w);
    const int frame = w.channels * w.bits / 8;
    if (!from || frame <= 0 || w.rate <= 0) return nullptr;
    const std::size_t frames = w.dataSize / static_cast<std::size_t>(frame);
    const double deviceBytes = static_cast<double>(frames) * frequency_ / w.rate * frameBytes_;
    if (deviceBytes <= static_cast<double>(streamAbove_)) return nullptr;
    auto keep = sound.weak_from_this().lock();
    if (!keep) return nullptr;
    Uint16 to = 0;
    int rate = 0, channels = 0;
    Mix_QuerySpec(&rate, &to, &channels);
    auto s = std::make_unique<Stream>();
    s->convert = SDL_NewAudioStream(from, static_cast<Uint8>(w.channels), w.rate, to,
                                    static_cast<Uint8>(channels), rate);
    if (!s->convert) return nullptr;
    s->sound = std::move(keep);
    s->data = sound.bytes().data() + w.dataOffset;
    s->end = frames * static_cast<std::size_t>(frame);
    s->start = static_cast<std::size_t>(std::llround(startMs * w.rate / 1000.0)) *
               static_cast<std::size_t>(frame);
    s->pos = s->start;
    s->feed = 1024 * static_cast<std::size_t>(frame);
    s->playsLeft = std::max(plays, 1);
    return s;
}

int MixerBackend::play(Sound& sound, double startMs, int plays, double volume) {
    if (!open()) return 0;
    std::unique_ptr<Stream> stream = openStream(sound, startMs, plays);
    if (stream && stream->start >= stream->end) return 0;
    if (!stream && !sound.backendData) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(sound.bytes().data(), static_cast<int>(sound.bytes().size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        // A failure is remembered too, so every play does not decode again.
        if (!chunk)
            logError("sound '" + sound.name() + "' could not be decoded: " + Mix_GetError());
        auto decoded = std::make_shared<Decoded>();
        decoded->chunk = chunk;
        sound.backendData = decoded;
    }
    Mix_Chunk* whole = stream ? nullptr : static_cast<Decoded*>(sound.backendData.get())->chunk;
    if ((!stream && !whole) || frameBytes_ <= 0) return 0;
    std::size_t offset = static_cast<std::size_t>(std::llround(startMs * frequency_ / 1000.0)) *
                         static_cast<std::size_t>(frameBytes_);
    if (whole && offset >= whole->alen) return 0;
    update();  // slots whose fade is over are free again, polled or not
    // The slot is chosen here rather than by the mixer, so its gain is in
    // place before the first sample is mixed. A slot whose voice ran out of
    // samples before the clock ended it is free again.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (!byChannel_[static_cast<std::size_t>(i)] || !Mix_Playing(i)) channel = i;
    if (channel < 0) return 0;  // every channel busy: this one plays silently
    release(channel);
    Mix_Chunk* part =
        stream ? Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()))
               : Mix_QuickLoad_RAW(whole->abuf + offset, static_cast<Uint32>(whole->alen - offset));
    if (!part) return 0;
    // The stream's effect goes first, so the gain scales what it wrote.
    if (stream && Mix_RegisterEffect(channel, fillFromStream, nullptr, stream.get()) == 0) {
        Mix_FreeChunk(part);
        return 0;
    }
    const float gain = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    Gain& g = gains_[channel];
    g.target.store(gain);
    g.stopping.store(false);
    g.silent.store(false);
    g.current = g.heading = gain;
    g.step = 0;
    g.left = 0;
    const bool ramped = rampable_ && Mix_RegisterEffect(channel, applyGain, nullptr, &g) != 0;
    Mix_Volume(channel,
               ramped ? MIX_MAX_VOLUME : static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    // A streaming channel plays its silence until it is stopped.
    if (Mix_PlayChannel(channel, part, stream ? -1 : plays - 1) != channel) {
        Mix_UnregisterAllEffects(channel);
        Mix_FreeChunk(part);
        return 0;
    }
    auto* v = new Voice{nextVoice_++, sound.backendData, std::move(stream), part, ramped};
    byChannel_[static_cast<std::size_t>(channel)] = v;
    return v->id;
}

void MixerBackend::stop(int voice) {
    for (int i = 0; i < static_cast<int>(byChannel_.size()); ++i) {
        Voice* v = byChannel_[static_cast<std::size_t>(i)];
        if (!v || v->stopping || v->id != voice) continue;
        if (!v->ramped) {
            release(i);
            return;
        }
        v->stopping = true;
        v->stoppedAt = SDL_GetTicks();
        gains_[i].stopping.store(true, std::memory_order_release);
        return;
    }
}

void MixerBackend::setVolume(int voice, double volume) {
    for (int i = 0; i < static_cast<int>(byChannel_.size()); ++i) {
        Voice* v = byChannel_[static_cast<std::size_t>(i)];
        if (!v || v->stopping || v->id != voice) continue;
        if (v->ramped)
            gains_[i].target.store(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
        else
            Mix_Volume(i, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}

void MixerBackend::update() {
    for (int i = 0; i < static_cast<int>(byChannel_.size()); ++i) {
        Voice* v = byChannel_[static_cast<std::size_t>(i)];
        if (!v || !v->stopping) continue;
        if (gains_[i].silent.load(std::memory_order_acquire) || !Mix_Playing(i) ||
            SDL_GetTicks() - v->stoppedAt > kFadeGiveUpMs)
            release(i);
    }
}

int MixerBackend::busyChannels() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(byChannel_.size()); ++i)
        if (byChannel_[static_cast<std::size_t>(i)] && Mix_Playing(i)) ++n;
    return n;
}

}  // namespace rt
