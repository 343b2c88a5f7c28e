/*
 * Drives the sound manager through direct calls and action strings, with a fake backend in place
 * of real audio output. Checks look at two places: the mixer's live channels tell what sounds now,
 * while the backend's call record tells what was ever started and with which volume, repeat count
 * and offset. Time passes in whole frames, which move both the playback positions and the volume
 * fades. Music, the loop and the single sound each have a channel of their own, and the tests
 * check how settings, replacement, pausing and suspension affect each.
 */
#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "EngineFixture.h"
#include "engine/GameState.h"
#include "engine/SoundManager.h"
#include "engine/core/ActionManager.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/sound/FakeSoundBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

using engine::ActionManager;
using engine::AssetLibrary;
using engine::GameState;
using engine::SoundManager;
using Kind = rt::FakeSoundBackend::Call::Kind;

namespace {

class SoundManagerTest : public enginetest::EngineFixture {
protected:
    // The order matters: the mixer is reset and given the fake before the manager exists, and game
    // state and sounds are ready by then, so nothing the manager starts can reach another backend.
    void SetUp() override {
        EngineFixture::SetUp();
        rt::SoundMixer::reset();
        auto fake = std::make_unique<rt::FakeSoundBackend>();
        // Taken before the move, which leaves the unique_ptr empty; from then on this is a plain
        // view of an object the mixer was given.
        fake_ = fake.get();
        rt::SoundMixer::setBackend(std::move(fake));
        GameState::init();
        // Key and sound name are the same string, so the name lists below can be compared with
        // keys. The lengths matter: 60 seconds outlasts every music run here, while 500 ms lets an
        // effect end within a short one.
        for (auto [key, ms] : {std::pair{"music", 60000},
                               {"other", 60000},
                               {"sounds/hintReveal.mp3", 500},
                               {"sounds/timeRunningOut.mp3", 4000},
                               {"voice", 3000}})
            AssetLibrary::registerSoundAsset(key, rt::Sound::fromBytes(enginetest::wav(ms), key));
        sm_ = &SoundManager::create();
    }
    void TearDown() override {
        rt::SoundMixer::reset();
        EngineFixture::TearDown();
    }
    // Milliseconds in whole frames, so the mixer and the fades see them.
    void run(double ms) { rt::Loop::instance().runFrames(static_cast<int>(ms / 1000 * 30 + 0.5)); }
    // Lists live channels in the mixer's order; a stopped or finished sound must be gone from it.
    std::vector<std::string> sounding() const {
        std::vector<std::string> names;
        for (const auto& c : rt::SoundMixer::liveChannels()) names.push_back(c->sound()->name());
        return names;
    }
    // Counts starts over the whole test, including sounds that have since stopped, so a restart
    // shows as 2 here while sounding() still lists one.
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& c : fake_->plays()) n += c.sound == name;
        return n;
    }
    // An empty channel gives -1, a value no real volume has, so a missing sound fails the
    // comparison instead of dereferencing null.
    double volume(const SoundManager::Channel& c) const { return c.get() ? c.get()->volume() : -1; }

    rt::FakeSoundBackend* fake_ = nullptr;
    SoundManager* sm_ = nullptr;
    rt::LogCapture log_;
};

TEST_F(SoundManagerTest, TheTenActionsAreRegistered) {
    for (const char* name :
         {"playSound", "playSoundSingleChannel", "stopSingleChannel", "playMusic", "resumeMusic",
          "stopMusic", "muteTest", "stopSounds", "pauseSingleSound", "resumeSingleSound"})
        EXPECT_TRUE(ActionManager::hasHandler(name)) << name;
    // A second create() must hand back the existing manager, not a new one with channels of its
    // own.
    EXPECT_EQ(&SoundManager::create(), sm_);
    EXPECT_EQ(SoundManager::REFERENCE(), sm_);

    ActionManager::doAction("playSound,sounds/hintReveal.mp3");
    EXPECT_TRUE(log_.contains("playing sound:sounds/hintReveal.mp3"));
    EXPECT_EQ(sounding(), std::vector<std::string>{"sounds/hintReveal.mp3"});
    // One-shot effects play once, at full volume, and end by themselves.
    EXPECT_EQ(fake_->plays().back().volume, 1);
    // At 30 frames per second 600 ms is 18 frames, enough to outlast the 500 ms effect.
    run(600);
    EXPECT_TRUE(sounding().empty());
    // A key without a sound plays nothing, after its trace.
    ActionManager::doAction("playSound,sounds/startGame.mp3");
    EXPECT_TRUE(log_.contains("playing sound:sounds/startGame.mp3"));
    EXPECT_TRUE(sounding().empty());
}

TEST_F(SoundManagerTest, MusicLoopsAndFadesInToItsVolume) {
    // Set before the music starts, as the target of its fade. The fade lasts one second, so 500 ms
    // gives half of .4, which is 0.2.
    GameState::setVar("musicVolume", rt::Value(".4"));
    sm_->playMusic();
    ASSERT_EQ(fake_->plays().size(), 1u);
    EXPECT_EQ(fake_->plays()[0].sound, "music");
    EXPECT_EQ(fake_->plays()[0].plays, 1000000);
    EXPECT_EQ(fake_->plays()[0].volume, 0) << "music must start silent";
    run(500);
    EXPECT_NEAR(volume(sm_->musicChannel()), 0.2, 0.02);
    run(500);
    EXPECT_DOUBLE_EQ(volume(sm_->musicChannel()), 0.4);
    EXPECT_DOUBLE_EQ(sm_->musicVolume(), 0.4);
    // Two more seconds show that the volume holds once the fade is over.
    run(2000);
    EXPECT_DOUBLE_EQ(volume(sm_->musicChannel()), 0.4);

    // "resumeMusic" restarts it from the beginning with a new fade.
    ActionManager::doAction("resumeMusic");
    // Two starts but one live channel: the restart must stop the old music, or both would sound
    // together.
    EXPECT_EQ(plays("music"), 2);
    EXPECT_EQ(sounding(), std::vector<std::string>{"music"});
    EXPECT_EQ(sm_->musicChannel().position(), 0);
    EXPECT_EQ(volume(sm_->musicChannel()), 0);
}

TEST_F(SoundManagerTest, NewerFadeAloneSetsTheVolume) {
    sm_->playMusic();
    run(500);
    // Begins a second fade while the first has 500 ms left. At 1000 ms the older one would have
    // reached 1, so a reading near 0.5 proves it no longer writes the volume.
    sm_->playMusic();
    run(500);
    // Half-way through the newer fade, not at the end of the older one.
    EXPECT_NEAR(volume(sm_->musicChannel()), 0.5, 0.02);
    run(500);
    // Frame periods do not add up to the second exactly.
    EXPECT_NEAR(volume(sm_->musicChannel()), 1, 1e-9) << "target 1 with musicVolume at its default";
}

TEST_F(SoundManagerTest, MusicOffAndUnknownMusic) {
    sm_->playMusic();
    // Switching music off blocks new starts but does not stop what is running, so the count stays
    // at 1.
    GameState::setVar("musicOn", rt::Value("false"));
    ActionManager::doAction("resumeMusic");
    EXPECT_EQ(plays("music"), 1);
    EXPECT_EQ(sounding(), std::vector<std::string>{"music"}) << "music already playing goes on";

    GameState::setVar("musicOn", rt::Value("true"));
    ActionManager::doAction("playMusic,nothing here");
    // The name is stored even when no such sound exists, and the old music stops. The resume that
    // follows therefore looks up the unknown name and stays silent instead of bringing the old
    // music back.
    EXPECT_EQ(GameState::getText("currentMusic"), "nothing here");
    EXPECT_TRUE(sounding().empty());
    ActionManager::doAction("resumeMusic");
    EXPECT_TRUE(sounding().empty());
    ActionManager::doAction("playMusic,other");
    EXPECT_EQ(sounding(), std::vector<std::string>{"other"});
    ActionManager::doAction("stopMusic");
    EXPECT_TRUE(sounding().empty());
}

TEST_F(SoundManagerTest, SoundsOffSilencesEffectsAndTheLoopButNotTheMusic) {
    GameState::setVar("soundsOn", rt::Value("false"));
    ActionManager::doAction("playSound,sounds/hintReveal.mp3");
    ActionManager::doAction("playSoundSingleChannel,voice");
    // The loop obeys the same switch as the effects; music has its own, so it still starts below.
    sm_->playLoop("sounds/timeRunningOut.mp3");
    EXPECT_TRUE(sounding().empty());
    EXPECT_FALSE(sm_->playingSingleSound());
    sm_->playMusic();
    EXPECT_EQ(sounding(), std::vector<std::string>{"music"});
}

TEST_F(SoundManagerTest, LoopStartsSilentAndFadesOverFifteenSeconds) {
    sm_->playLoop("sounds/timeRunningOut.mp3");
    ASSERT_EQ(fake_->plays().size(), 1u);
    EXPECT_EQ(fake_->plays()[0].volume, 0) << "no burst at full volume before the fade";
    EXPECT_EQ(fake_->plays()[0].plays, 100000);
    // Half of the 15 second fade, so half of the 0.8 target. The sound itself lasts 4 seconds, so
    // the channel must survive several repeats on the way.
    run(7500);
    EXPECT_NEAR(volume(sm_->loopChannel()), 0.4, 0.01);
    run(7500);
    EXPECT_DOUBLE_EQ(volume(sm_->loopChannel()), 0.8);

    // A second start replaces the first and fades in from 0 again.
    sm_->playLoop("sounds/timeRunningOut.mp3");
    EXPECT_EQ(sounding().size(), 1u);
    EXPECT_EQ(volume(sm_->loopChannel()), 0);
    run(1000);
    // One second into the new fade gives 0.8 / 15, about 0.053; a fade carried over from the first
    // start would be far louder.
    EXPECT_NEAR(volume(sm_->loopChannel()), 0.8 / 15, 0.01);
    sm_->stopLoop();
    EXPECT_TRUE(sounding().empty());
    // The fade goes on over a stopped channel without touching it.
    const auto calls = fake_->calls().size();
    run(1000);
    EXPECT_EQ(fake_->calls().size(), calls);

    // An unknown loop key: the old loop stops and nothing starts.
    sm_->playLoop("sounds/timeRunningOut.mp3");
    sm_->playLoop("nothing");
    EXPECT_TRUE(sounding().empty());
    sm_->playLoop("sounds/timeRunningOut.mp3");
    ActionManager::doAction("stopSounds");
    EXPECT_TRUE(sounding().empty());
}

TEST_F(SoundManagerTest, DoublePauseAndResumePlaysOnceFromThePausedPosition) {
    ActionManager::doAction("playSoundSingleChannel,voice");
    EXPECT_TRUE(sm_->playingSingleSound());
    run(1000);
    ActionManager::doAction("pauseSingleSound;pauseSingleSound");
    // The tolerance is a little over one frame of 33 ms. The second pause must not overwrite the
    // stored position, as no channel is playing by then.
    EXPECT_NEAR(sm_->singleSoundIndex(), 1000, 40);
    const double paused = sm_->singleSoundIndex();
    EXPECT_TRUE(sounding().empty());
    run(500);
    ActionManager::doAction("resumeSingleSound;resumeSingleSound");
    EXPECT_EQ(sounding(), std::vector<std::string>{"voice"});
    // The sound must restart at the stored offset, and the repeated resume must not start a second
    // copy; the backend's own list is checked as well as the mixer's.
    EXPECT_DOUBLE_EQ(fake_->plays().back().startMs, paused);
    EXPECT_DOUBLE_EQ(sm_->singleSoundChannel().position(), paused);
    EXPECT_EQ(fake_->sounding().size(), 1u);

    // It ends by itself where the sound ends; then a resume plays nothing.
    run(2100);
    // Paused near 1000 of 3000 ms, the voice had about 2000 left, so the 2100 ms run carries it
    // past its end.
    EXPECT_TRUE(sounding().empty());
    EXPECT_FALSE(sm_->playingSingleSound());
    // Taken after the natural end, so any start caused by the pauses and resumes below would raise
    // the count.
    const int before = plays("voice");
    ActionManager::doAction(
        "pauseSingleSound;pauseSingleSound;resumeSingleSound;resumeSingleSound");
    EXPECT_EQ(plays("voice"), before);
}

TEST_F(SoundManagerTest, StoppingTheSingleChannelKeepsTheSoundResumable) {
    ActionManager::doAction("playSoundSingleChannel,voice");
    run(500);
    ActionManager::doAction("stopSingleChannel");
    EXPECT_TRUE(sounding().empty());
    EXPECT_TRUE(sm_->playingSingleSound()) << "a stop is not an end";
    // A new single sound replaces the running one.
    ActionManager::doAction(
        "playSoundSingleChannel,voice;playSoundSingleChannel,sounds/hintReveal.mp3");
    // Both requests run in one action string with no frame between them, and still the later sound
    // alone is left.
    EXPECT_EQ(sounding(), std::vector<std::string>{"sounds/hintReveal.mp3"});
}

TEST_F(SoundManagerTest, MuteTestTogglesTheGlobalVolume) {
    ActionManager::doAction("muteTest");
    EXPECT_EQ(rt::SoundMixer::volume(), 0);
    ActionManager::doAction("muteTest");
    EXPECT_EQ(rt::SoundMixer::volume(), 1);
    // The toggle back to full volume must not add a second match for "0" to the log.
    EXPECT_EQ(log_.count("0"), 1);
}

TEST_F(SoundManagerTest, SuspendStopsMusicAndLoopUntilResumed) {
    sm_->playMusic();
    sm_->playLoop("sounds/timeRunningOut.mp3");
    ActionManager::doAction("playSoundSingleChannel,voice");
    sm_->suspendAudio();
    EXPECT_TRUE(sm_->audioSuspended());
    EXPECT_EQ(sounding(), std::vector<std::string>{"voice"}) << "the single sound is left alone";
    ActionManager::doAction("playSound,sounds/hintReveal.mp3;playSoundSingleChannel,other");
    // The refused request for "other" must also leave the running voice in place, not stop it
    // first.
    EXPECT_EQ(sounding(), std::vector<std::string>{"voice"});
    // Music and the loop still answer while suspended.
    sm_->playLoop("sounds/timeRunningOut.mp3");
    // The two are the voice and the new loop, which suspension does not block.
    EXPECT_EQ(sounding().size(), 2u);
    sm_->stopLoop();

    sm_->resumeAudio();
    EXPECT_FALSE(sm_->audioSuspended());
    // Resuming starts the music anew, so the count goes to 2 and a one second fade follows, ending
    // at the default volume of 1.
    EXPECT_EQ(plays("music"), 2);
    run(1000);
    EXPECT_DOUBLE_EQ(volume(sm_->musicChannel()), 1);
    ActionManager::doAction("playSound,sounds/hintReveal.mp3");
    // A total of 1 covers the whole test: the effect asked for during suspension was dropped, not
    // kept for later.
    EXPECT_EQ(plays("sounds/hintReveal.mp3"), 1);

    // Music off: resuming leaves it silent.
    sm_->suspendAudio();
    // Changed while suspended, so the setting must be looked at on resume; the count staying at 2
    // shows no new start.
    GameState::setVar("musicOn", rt::Value("false"));
    sm_->resumeAudio();
    EXPECT_EQ(plays("music"), 2);
}

}  // namespace
