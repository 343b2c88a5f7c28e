#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"

namespace rt {
class Sound;
class SoundChannel;
class Tween;
}  // namespace rt

namespace engine {

// Plays the game's music, its one looping effect, one-shot effects and the
// pausable single sound, by asset key, obeying soundsOn and musicOn. One
// instance per load, made by Main before any pack loads.
class SoundManager {
public:
    static constexpr const char* PLAY_SOUND = "playSound";
    static constexpr const char* PLAY_SOUND_SINGLE_CHANNEL = "playSoundSingleChannel";
    static constexpr const char* STOP_SINGLE_CHANNEL = "stopSingleChannel";
    static constexpr const char* PLAY_MUSIC = "playMusic";
    static constexpr const char* RESUME_MUSIC = "resumeMusic";
    static constexpr const char* STOP_MUSIC = "stopMusic";
    static constexpr const char* MUTE_TEST = "muteTest";
    static constexpr const char* STOP_SOUNDS = "stopSounds";
    static constexpr const char* PAUSE_SINGLE_SOUND = "pauseSingleSound";
    static constexpr const char* RESUME_SINGLE_SOUND = "resumeSingleSound";
    static constexpr const char* PLAYING_SOUND = "playing sound:";
    static constexpr const char* DEFAULT_MUSIC = "music";

    static constexpr int MUSIC_REPEATS = 1000000;
    static constexpr int LOOP_REPEATS = 100000;
    static constexpr double MUSIC_FADE_MS = 1000;
    static constexpr double LOOP_FADE_MS = 15000;
    static constexpr double LOOP_TARGET_VOLUME = 0.8;

    // Makes this load's instance (registering its actions) or gives the one made.
    static SoundManager& create();
    static SoundManager* REFERENCE();

    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void playSound(const std::string& key);
    void playSingleSound(const std::string& key);
    void pauseSingleSound();
    void resumeSingleSound();
    void stopSingleChannel();
    void playMusicAction(const std::string& key);
    void playMusic();
    void stopMusic();
    void playLoop(const std::string& key);
    void stopLoop();
    void stopSounds();
    void muteTest();
    void suspendAudio();
    void resumeAudio();

    // A handle on one playback; stopped or idle channels ignore stop and volume.
    class Channel {
    public:
        void reset(std::shared_ptr<rt::SoundChannel> c) { channel_ = std::move(c); }
        void stop();
        void setVolume(double volume);
        double position() const;
        bool playing() const;
        const std::shared_ptr<rt::SoundChannel>& get() const { return channel_; }

    private:
        std::shared_ptr<rt::SoundChannel> channel_;
    };

    const Channel& musicChannel() const { return musicChannel_; }
    const Channel& loopChannel() const { return loopChannel_; }
    const Channel& singleSoundChannel() const { return singleSoundChannel_; }
    double musicVolume() const { return musicVolume_; }
    double loopVolume() const { return loopVolume_; }
    double singleSoundIndex() const { return singleSoundIndex_; }
    bool playingSingleSound() const { return playingSingleSound_; }
    bool audioSuspended() const { return audioSuspended_; }

private:
    // A linear fade of one volume on the value-animation service; the
    // newest fade of a volume replaces any older one.
    void fade(std::shared_ptr<rt::Tween>& tween, const char* which, double& volume,
              Channel& channel, double target, double ms);
    static bool soundsOff();
    void playOnSingleChannel(double fromMs);

    Channel musicChannel_, loopChannel_, singleSoundChannel_;
    double musicVolume_ = 0, loopVolume_ = 0;
    std::shared_ptr<rt::Tween> musicFade_, loopFade_;
    std::shared_ptr<rt::Sound> singleSound_;
    double singleSoundIndex_ = 0;
    bool playingSingleSound_ = false;
    bool audioSuspended_ = false;
    std::vector<std::pair<std::string, ActionHandlerId>> actions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
