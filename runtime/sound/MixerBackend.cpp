#include "runtime/sound/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "runtime/core/Log.h"
#include "runtime/sound/Sound.h"

namespace rt {

constexpr int kChannels = 32;

namespace {
// What a sound keeps for this backend; a null chunk marks a failed decode.
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    ~Decoded() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};
}  // namespace

struct MixerBackend::Voice {
    int id = 0;
    int channel = -1;
    std::shared_ptr<void> decoded;  // keeps the whole sound's samples alive
    Mix_Chunk* part = nullptr;      // the samples from the start position on
};

MixerBackend::~MixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Voice* v : byChannel_) {
        if (!v) continue;
        if (v->part) Mix_FreeChunk(v->part);
        delete v;
    }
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
    Mix_AllocateChannels(kChannels);
    byChannel_.assign(kChannels, nullptr);
    open_ = true;
    return true;
}

int MixerBackend::play(Sound& sound, double startMs, int plays, double volume) {
    if (!open()) return 0;
    if (!sound.backendData) {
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
    Mix_Chunk* whole = static_cast<Decoded*>(sound.backendData.get())->chunk;
    if (!whole || frameBytes_ <= 0) return 0;
    std::size_t offset = static_cast<std::size_t>(std::llround(startMs * frequency_ / 1000.0)) *
                         static_cast<std::size_t>(frameBytes_);
    if (offset >= whole->alen) return 0;
    Mix_Chunk* part =
        Mix_QuickLoad_RAW(whole->abuf + offset, static_cast<Uint32>(whole->alen - offset));
    if (!part) return 0;
    const int channel = Mix_PlayChannel(-1, part, plays - 1);
    if (channel < 0 || channel >= static_cast<int>(byChannel_.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        Mix_FreeChunk(part);
        return 0;  // every channel busy: this one plays silently
    }
    if (Voice* old = byChannel_[channel]) {
        // A voice whose samples ran out before the clock ended it.
        Mix_FreeChunk(old->part);
        delete old;
    }
    auto* v = new Voice{nextVoice_++, channel, sound.backendData, part};
    byChannel_[channel] = v;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    return v->id;
}

void MixerBackend::stop(int voice) {
    for (auto& v : byChannel_) {
        if (v && v->id == voice) {
            Mix_HaltChannel(v->channel);
            Mix_FreeChunk(v->part);
            delete v;
            v = nullptr;
            return;
        }
    }
}

void MixerBackend::setVolume(int voice, double volume) {
    for (Voice* v : byChannel_)
        if (v && v->id == voice)
            Mix_Volume(v->channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace rt
