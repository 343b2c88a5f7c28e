/*
 * Plays sounds by key in answer to actions, holding a channel each for music, the looping effect
 * and the single sound, while ordinary effects play without being tracked. The sound and music
 * settings are read from GameState at the time of the call. Music and loop start silent and are
 * faded in by a tween that moves a volume number and passes it to the channel. The constructor
 * registers the actions and publishes the instance, and the destructor undoes both.
 */
#include "engine/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/Utility.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

namespace engine {
namespace {

struct SoundSlot {
    std::unique_ptr<SoundManager> instance;
    SoundManager* reference = nullptr;
};

SoundSlot& slot() { return Context::current().slot<SoundSlot>(); }

}  // namespace

// --- channel handle ---

void SoundManager::Channel::stop() {
    // A handle may be empty or its sound already over; both cases are ignored, so callers need no
    // check.
    if (channel_ && channel_->playing()) channel_->stop();
}

void SoundManager::Channel::setVolume(double volume) {
    if (channel_ && channel_->playing()) channel_->setVolume(volume);
}

double SoundManager::Channel::position() const { return channel_ ? channel_->position() : 0; }

bool SoundManager::Channel::playing() const { return channel_ && channel_->playing(); }

// --- fades ---

void SoundManager::fade(std::shared_ptr<rt::Tween>& tween, const char* which, double& volume,
                        Channel& channel, double target, double ms) {
    // Ended now rather than when the new one begins, so it cannot step the
    // volume away from its fresh start in between.
    if (tween) tween->cancel();
    // The tween reads and writes through these pointers after this method returns, so volume and
    // channel must be members that last as long as the manager. Once a sound is stopped, its
    // handle ignores the volume while the number runs on.
    double* vp = &volume;
    Channel* cp = &channel;
    rt::TweenOptions options;
    options.ease = rt::Ease::linear;
    tween = rt::Tween::value(
        this, which, [vp] { return *vp; },
        [vp, cp](double v) {
            *vp = v;
            cp->setVolume(v);
        },
        target, ms, options, alive_);
}

// --- life ---

SoundManager& SoundManager::create() {
    auto& s = slot();
    if (!s.instance) s.instance = std::make_unique<SoundManager>();
    return *s.instance;
}

SoundManager* SoundManager::REFERENCE() { return slot().reference; }

SoundManager::SoundManager() {
    slot().reference = this;
    const ActionSignature key{{ActionParam::text()}, false};
    auto add = [this](const char* name, ActionHandlerId id) { actions_.emplace_back(name, id); };
    auto withKey = [this](void (SoundManager::*op)(const std::string&)) {
        return [this, op](const rt::ValueList& args) { (this->*op)(args.at(0).toText()); };
    };
    auto plain = [this](void (SoundManager::*op)()) { return [this, op] { (this->*op)(); }; };
    add(PLAY_SOUND,
        ActionManager::registerAction(PLAY_SOUND, key, withKey(&SoundManager::playSound)));
    add(PLAY_SOUND_SINGLE_CHANNEL,
        ActionManager::registerAction(PLAY_SOUND_SINGLE_CHANNEL, key,
                                      withKey(&SoundManager::playSingleSound)));
    add(STOP_SINGLE_CHANNEL, ActionManager::registerAction(
                                 STOP_SINGLE_CHANNEL, plain(&SoundManager::stopSingleChannel)));
    add(PLAY_MUSIC,
        ActionManager::registerAction(PLAY_MUSIC, key, withKey(&SoundManager::playMusicAction)));
    add(RESUME_MUSIC, ActionManager::registerAction(RESUME_MUSIC, plain(&SoundManager::playMusic)));
    add(STOP_MUSIC, ActionManager::registerAction(STOP_MUSIC, plain(&SoundManager::stopMusic)));
    add(MUTE_TEST, ActionManager::registerAction(MUTE_TEST, plain(&SoundManager::muteTest)));
    add(STOP_SOUNDS, ActionManager::registerAction(STOP_SOUNDS, plain(&SoundManager::stopSounds)));
    add(PAUSE_SINGLE_SOUND,
        ActionManager::registerAction(PAUSE_SINGLE_SOUND, plain(&SoundManager::pauseSingleSound)));
    add(RESUME_SINGLE_SOUND, ActionManager::registerAction(
                                 RESUME_SINGLE_SOUND, plain(&SoundManager::resumeSingleSound)));
}

SoundManager::~SoundManager() {
    rt::Tween::killTweensOf(this);
    // The handlers capture this, so none may stay registered past this point.
    for (const auto& [name, id] : actions_) ActionManager::unregister(name, id);
    auto& s = slot();
    if (s.reference == this) s.reference = nullptr;
}

// Only the exact text "false" turns sounds off; an unwritten setting reads as "null" and leaves
// them on.
bool SoundManager::soundsOff() { return GameState::getText("soundsOn") == GameState::FALSE_TEXT; }

// --- effects and the single sound ---

void SoundManager::playSound(const std::string& rawKey) {
    const std::string key = Utility::replaceText(rawKey);
    // Traced before the checks, so a request shows in the log even with sounds off.
    rt::trace(std::string(PLAYING_SOUND) + key);
    if (soundsOff() || audioSuspended_) return;
    if (auto sound = AssetLibrary::getSoundAsset(key)) sound->play(0, 0, 1);
}

void SoundManager::playSingleSound(const std::string& rawKey) {
    const std::string key = Utility::replaceText(rawKey);
    rt::trace(std::string(PLAYING_SOUND) + key);
    if (soundsOff() || audioSuspended_) return;
    singleSound_ = AssetLibrary::getSoundAsset(key);
    if (!singleSound_) return;
    playingSingleSound_ = true;
    singleSoundChannel_.stop();
    playOnSingleChannel(0);
}

void SoundManager::playOnSingleChannel(double fromMs) {
    auto channel = singleSound_->play(fromMs, 0, 1);
    // The channel may outlive the manager; alive_ expires with it, and the listener then leaves
    // this untouched.
    std::weak_ptr<bool> alive = alive_;
    channel->addEventListener(rt::EventType::SOUND_COMPLETE, [this, alive](rt::Event&) {
        if (!alive.expired()) playingSingleSound_ = false;
    });
    singleSoundChannel_.reset(std::move(channel));
}

void SoundManager::pauseSingleSound() {
    // Read before the stop and passed to play() on resume: paused at 1200 ms, the sound continues
    // from 1200. playingSingleSound_ is left as it is, since resumeSingleSound() requires it.
    singleSoundIndex_ = singleSoundChannel_.position();
    singleSoundChannel_.stop();
}

void SoundManager::resumeSingleSound() {
    if (!playingSingleSound_ || !singleSound_) return;
    // Keeps a second resume from layering the sound over itself.
    singleSoundChannel_.stop();
    playOnSingleChannel(singleSoundIndex_);
}

void SoundManager::stopSingleChannel() { singleSoundChannel_.stop(); }

// --- music ---

void SoundManager::playMusicAction(const std::string& key) {
    // Stored even when music is off, so a later resumeMusic finds the chosen track.
    GameState::setVar("currentMusic", rt::Value(key));
    playMusic();
}

void SoundManager::playMusic() {
    if (GameState::getText("musicOn") == GameState::FALSE_TEXT) return;
    // The old track stops before the lookup, so a key without an asset leaves silence.
    musicChannel_.stop();
    const std::string key =
        GameState::isSet("currentMusic") ? GameState::getText("currentMusic") : DEFAULT_MUSIC;
    auto sound = AssetLibrary::getSoundAsset(key);
    if (!sound) return;
    rt::trace("music: " + key);
    musicChannel_.reset(sound->play(0, MUSIC_REPEATS, 0));
    // The fade takes its start value from here, so this must be zero before fade() is called.
    musicVolume_ = 0;
    double target = GameState::isSet("musicVolume") ? GameState::getNumber("musicVolume") : 1;
    // Text that is no number reads as NaN and would spoil the fade, so 1 is used, as when the
    // setting is unwritten.
    if (std::isnan(target)) target = 1;
    fade(musicFade_, "musicVolume", musicVolume_, musicChannel_, target, MUSIC_FADE_MS);
}

void SoundManager::stopMusic() { musicChannel_.stop(); }

// --- the looping effect ---

void SoundManager::playLoop(const std::string& key) {
    if (soundsOff()) return;
    loopChannel_.stop();
    // Started silent, so the fade-in is not preceded by a burst at full volume.
    if (auto sound = AssetLibrary::getSoundAsset(key))
        loopChannel_.reset(sound->play(0, LOOP_REPEATS, 0));
    loopChannel_.setVolume(0);
    loopVolume_ = 0;
    fade(loopFade_, "loopVolume", loopVolume_, loopChannel_, LOOP_TARGET_VOLUME, LOOP_FADE_MS);
}

void SoundManager::stopLoop() { loopChannel_.stop(); }

// Effects started by playSound() have no handle here and play to their end.
void SoundManager::stopSounds() { loopChannel_.stop(); }

// --- global ---

void SoundManager::muteTest() {
    // Switches the whole mixer between two levels: 0.4 becomes 0, and the next call gives 1 rather
    // than 0.4.
    rt::SoundMixer::setVolume(rt::SoundMixer::volume() == 0 ? 1 : 0);
    rt::trace(rt::numberToText(rt::SoundMixer::volume()));
}

void SoundManager::suspendAudio() {
    audioSuspended_ = true;
    musicChannel_.stop();
    loopChannel_.stop();
}

void SoundManager::resumeAudio() {
    audioSuspended_ = false;
    // Music starts over from the beginning with a new fade. The check keeps the default track from
    // starting where no music was ever chosen.
    if (GameState::isSet("currentMusic")) playMusic();
}

}  // namespace engine
