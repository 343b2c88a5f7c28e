/*
 * Tests sound playback at two levels. The fixture's tests use a fake backend and a hand-set clock,
 * so lengths, positions, end notices, volumes and scopes are checked without a device or real
 * waiting. The mixer tests run the real backend, and the last two let SDL write its output to a
 * file, in real time, and examine the samples that come back. Sound files are built in memory by
 * small helpers. The mixer is reached through static calls, so it must be reset after each use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/sound/FakeSoundBackend.h"
#include "runtime/sound/MixerBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

// Lowest byte first, as both WAV and Ogg store numbers: 8000 (0x1F40) becomes 40 1F 00 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// 8 kHz, mono, 8-bit: 8 bytes a millisecond.
Bytes wav(int ms) {
    const std::uint32_t data = static_cast<std::uint32_t>(ms) * 8;
    Bytes b;
    for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out the first 8 bytes: 4 for the form name, 24 for the format chunk and
    // 8 for the data header make 36, plus the samples.
    put32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 16);
    // The two equal values are different fields: format 1 is plain PCM, and the next 1 is the
    // channel count.
    put16(b, 1);
    put16(b, 1);
    put32(b, 8000);
    put32(b, 8000);
    put16(b, 1);
    put16(b, 8);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, data);
    // 8-bit WAV samples are unsigned with silence at 128, so this is a small ramp from 128 to 143.
    for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(128 + (i % 16)));
    return b;
}

// Two Ogg pages: the identification header and a last page with the granule.
Bytes ogg(const std::string& head, std::uint64_t granule) {
    Bytes b;
    auto page = [&](std::uint64_t g, const Bytes& packet) {
        for (char c : std::string("OggS")) b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(0);
        b.push_back(0);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(g >> (8 * i)));
        for (int i = 0; i < 12; ++i) b.push_back(0);  // serial, sequence, checksum
        // One segment whose length is a single byte, which holds for packets under 255 bytes;
        // those built here have 30 and 10.
        b.push_back(1);
        b.push_back(static_cast<std::uint8_t>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    Bytes id(head.begin(), head.end());
    // Padding to 30 bytes makes the fixed offsets written below exist. Fields not set stay zero.
    id.resize(30, 0);
    if (head[0] == '\x01') {  // vorbis: version u32 at 7, channels at 11, rate at 12
        id[11] = 2;
        id[12] = 0x44;
        id[13] = 0xAC;  // 44100
    } else {            // OpusHead: pre-skip at 10
        id[10] = 0x38;
        id[11] = 0x01;  // 312
    }
    page(0, id);
    // The last granule gives the length. For Vorbis 88200 / 44100 is 2 s; for Opus, which counts
    // at 48000 a second, the pre-skip of 312 is taken off first, so 48312 gives 1 s.
    page(granule, Bytes(10, 0));
    return b;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Loop::reset(clock);
        auto f = std::make_unique<FakeSoundBackend>();
        // The pointer is taken before ownership moves to the mixer. It can be used until the mixer
        // lets the backend go, so no test may touch it after a reset.
        fake = f.get();
        SoundMixer::setBackend(std::move(f));
    }
    void TearDown() override { SoundMixer::reset(); }
    // Time moves to ms and the loop takes one turn there.
    void at(double ms) {
        // Setting the clock sends nothing by itself; end notices arrive during the loop's turn, so
        // both steps are needed in this order.
        clock->set(ms);
        Loop::instance().turn();
    }
    std::shared_ptr<ManualClock> clock;
    FakeSoundBackend* fake = nullptr;
};

TEST_F(SoundTest, LengthsComeFromTheFilesOwnHeader) {
    struct Case {
        const char* what;
        Bytes bytes;
        double ms;
    } cases[] = {
        {"wav", wav(1250), 1250},
        {"vorbis", ogg("\x01vorbis", 88200), 2000},
        {"opus", ogg("OpusHead", 48000 + 312), 1000},
    };
    for (const auto& c : cases) {
        auto s = Sound::fromBytes(c.bytes, c.what);
        ASSERT_TRUE(s) << c.what;
        EXPECT_DOUBLE_EQ(s->lengthMs(), c.ms) << c.what;
    }
    Bytes truncated = wav(100);
    truncated.resize(40);  // the data chunk header is cut off
    // Input that is empty, not recognised or cut short gives a null sound and a log line with the
    // file's name, by which a broken asset can be found.
    for (const Bytes& bad :
         {Bytes{}, Bytes{'I', 'D', '3', 4, 0}, truncated, Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0}}) {
        LogCapture log;
        EXPECT_FALSE(Sound::fromBytes(bad, "sounds/broken.mp3"));
        EXPECT_TRUE(log.contains("sounds/broken.mp3"));
    }
}

TEST_F(SoundTest, PositionsAndTheNaturalEndFollowTheLoopClock) {
    auto s = Sound::fromBytes(wav(1000), "sounds/hintReveal.mp3");
    struct Case {
        double startMs;
        int loops;
        // A repeat starts again at startMs, not at 0. From 200 a play lasts 800 ms, so at time 800
        // the position is back at 200, at 1000 it is 400, and three plays end at 2400. A loop
        // count of 0 plays once, like 1.
        std::vector<std::pair<double, double>> positions;  // time, position
        double endsAt;
    } cases[] = {
        {0, 0, {{0, 0}, {400, 400}, {999, 999}}, 1000},
        {250, 1, {{0, 250}, {500, 750}}, 750},
        {200, 3, {{0, 200}, {799, 999}, {800, 200}, {1000, 400}, {2399, 999}}, 2400},
        {5000, 1, {}, 0},  // past the end: over at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMs);
        clock->set(0);
        // The fake collects plays over the whole test; clearing it makes plays()[0] belong to this
        // case.
        fake->clear();
        int completes = 0;
        auto ch = s->play(c.startMs, c.loops);
        // The listener is added after play() and still hears the end even when the start lies past
        // it, because the notice waits for the loop's turn.
        ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
        ASSERT_EQ(fake->plays().size(), 1u);
        EXPECT_EQ(fake->plays()[0].startMs, std::min(c.startMs, 1000.0));
        EXPECT_EQ(fake->plays()[0].plays, std::max(1, c.loops));
        for (auto [t, pos] : c.positions) {
            at(t);
            EXPECT_DOUBLE_EQ(ch->position(), pos) << "at " << t;
            EXPECT_EQ(completes, 0) << "at " << t;
        }
        // Skipped for the sound that is over at once, where half a millisecond earlier would be
        // before time 0.
        if (c.endsAt > 0) {
            at(c.endsAt - 0.5);
            EXPECT_EQ(completes, 0);
        }
        at(c.endsAt);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(ch->playing());
        EXPECT_DOUBLE_EQ(ch->position(), 1000);
        EXPECT_TRUE(fake->sounding().empty());
        at(c.endsAt + 5000);
        EXPECT_EQ(completes, 1);  // once only
    }
}

TEST_F(SoundTest, StoppedChannelsKeepTheirPositionAndSendNoNotice) {
    auto s = Sound::fromBytes(wav(1000), "music");
    // A million plays of one second last 1e9 ms. The jump to 1e10 below is beyond even that
    // natural end, so the missing notice is due to the stop.
    auto ch = s->play(0, 1000000);
    int completes = 0;
    ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
    at(2300);
    EXPECT_DOUBLE_EQ(ch->position(), 300);
    ch->stop();
    // A second stop must change nothing.
    ch->stop();
    at(1e10);
    EXPECT_EQ(completes, 0);
    EXPECT_DOUBLE_EQ(ch->position(), 300);
    EXPECT_TRUE(fake->sounding().empty());
    EXPECT_TRUE(SoundMixer::liveChannels().empty());
}

TEST_F(SoundTest, ChannelVolumeTimesGlobalVolumeReachesTheBackend) {
    auto s = Sound::fromBytes(wav(1000), "music");
    auto a = s->play(0, 1, 0.5);
    auto b = s->play(0, 1);
    const int va = fake->plays()[0].voice, vb = fake->plays()[1].voice;
    EXPECT_DOUBLE_EQ(fake->volumeOf(va), 0.5);
    SoundMixer::setVolume(0.4);
    // The backend gets the product, 0.5 * 0.4. The other channel, at full volume, follows the
    // global value alone.
    EXPECT_DOUBLE_EQ(fake->volumeOf(va), 0.2);
    EXPECT_DOUBLE_EQ(fake->volumeOf(vb), 0.4);
    a->setVolume(2);  // clamped
    EXPECT_DOUBLE_EQ(a->volume(), 1);
    EXPECT_DOUBLE_EQ(fake->volumeOf(va), 0.4);
    SoundMixer::setVolume(-3);
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    // A channel started later takes on the global volume already set, here 0 after clamping -3.
    auto c = s->play();
    EXPECT_DOUBLE_EQ(fake->volumeOf(fake->plays()[2].voice), 0);
}

TEST_F(SoundTest, RevokedScopeStopsItsChannelsOnly) {
    auto s = Sound::fromBytes(wav(1000), "music");
    ScopeId module = Scope::create();
    std::shared_ptr<SoundChannel> mine;
    {
        // The channel belongs to the scope that is current when play() is called; the one started
        // after the guard is gone is outside the module.
        ScopeGuard g(module);
        mine = s->play(0, 5);
    }
    auto host = s->play(0, 5);
    int completes = 0;
    mine->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
    // Revoking ends the channel like a stop, without an end notice. The host's five plays run on
    // to 5000 ms and are over at the turn for 10000.
    Loop::instance().revokeScope(module);
    EXPECT_FALSE(mine->playing());
    EXPECT_TRUE(host->playing());
    at(10000);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(host->playing());
}

TEST_F(SoundTest, NoticeHandlersMayPlayAndStopOtherChannels) {
    auto s = Sound::fromBytes(wav(100), "effect");
    auto first = s->play();
    auto second = s->play();
    std::shared_ptr<SoundChannel> replay;
    int secondCompletes = 0;
    // Both sounds end at 100 ms. The first handler stops the second channel before its notice is
    // sent and starts a new one, so the set of channels changes while the mixer is still handling
    // that turn.
    first->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) {
        second->stop();
        replay = s->play();
    });
    second->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++secondCompletes; });
    at(100);
    EXPECT_EQ(secondCompletes, 0);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->playing());
    // The replay began at 100 and lasts 100 ms, so it ends here.
    at(200);
    EXPECT_FALSE(replay->playing());
}

TEST(MixerBackendTest, PlaysThroughTheDummyDriverAndRefusesUndecodableSounds) {
    Loop::reset(std::make_shared<ManualClock>());
    MixerBackend mixer;
    if (!mixer.open()) GTEST_SKIP() << "no SDL audio driver at all";
    // The name ends in .mp3 but the bytes are a WAV file; the kind is told from the content.
    auto good = Sound::fromBytes(wav(500), "sounds/good.mp3");
    int voice = mixer.play(*good, 100, 2, 0.5);
    // Voices are numbered above 0; 0 means that nothing was started, as the calls below show.
    EXPECT_GT(voice, 0);
    mixer.setVolume(voice, 1);
    mixer.stop(voice);
    EXPECT_EQ(mixer.play(*good, 600, 1, 1), 0);  // past the end: nothing to hear

    // A header that reads but samples that do not decode.
    auto bad = Sound::fromBytes(ogg("\x01vorbis", 44100), "sounds/bad.mp3");
    ASSERT_TRUE(bad);
    LogCapture log;
    EXPECT_EQ(mixer.play(*bad, 0, 1, 1), 0);
    EXPECT_TRUE(log.contains("sounds/bad.mp3"));
    EXPECT_EQ(mixer.play(*bad, 0, 1, 1), 0);
    EXPECT_EQ(log.count("sounds/bad.mp3"), 1);  // decoded once, failure remembered
}

// 44.1 kHz stereo 16-bit, the device's own format, so the mixer plays the
// samples unchanged: a whole number of cycles of a sine, seamless when looped.
Bytes sineWav(double hz, double amplitude, int ms, std::vector<std::int16_t>* samples) {
    // To be seamless, hz * ms / 1000 should be a whole number: 440 Hz for 100 ms is 44 cycles in
    // 4410 frames.
    const int frames = 44100 * ms / 1000;
    Bytes b;
    for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 36 + static_cast<std::uint32_t>(frames) * 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 16);
    put16(b, 1);
    put16(b, 2);
    put32(b, 44100);
    put32(b, 44100 * 4);
    put16(b, 4);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, static_cast<std::uint32_t>(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / 44100.0)));
        // One value is appended per frame, though the file holds it twice, once per channel. The
        // list must not be null.
        samples->push_back(v);
        for (int c = 0; c < 2; ++c) put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}

// Sets an environment variable for the scope and puts the old value back.
class EnvSetting {
public:
    EnvSetting(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string at once, since setenv may overwrite the text that
        // getenv points to. An empty optional records that the variable was not set, so the
        // destructor removes it instead of leaving it blank.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvSetting() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's disk driver writes what the device would play to a file in real
// time; a capture opens a mixer on it and reads the left channel back.
class DiskCapture {
public:
    DiskCapture(const std::string& what, std::size_t streamAbove)
        : file_(std::filesystem::temp_directory_path() /
                ("mixer-" + what + "-" + std::to_string(::getpid()) + ".raw")),
          driver_("SDL_AUDIODRIVER", "disk"),
          out_("SDL_DISKAUDIOFILE", file_.string()) {
        Loop::reset(std::make_shared<ManualClock>());
        // The disk settings are already in place here, because members are initialised before the
        // body runs; SDL reads them when the device opens.
        auto owned = std::make_unique<MixerBackend>(streamAbove);
        mixer_ = owned.get();
        // On failure the backend is destroyed on return and open_ stays false. Callers must check
        // open() before they use mixer().
        if (!mixer_->open()) return;
        SoundMixer::setBackend(std::move(owned));
        open_ = true;
    }
    ~DiskCapture() {
        // The mixer goes first so that the device no longer writes to the file when it is removed.
        // The environment is restored after this body, as the members are destroyed.
        SoundMixer::reset();
        std::filesystem::remove(file_);
    }
    DiskCapture(const DiskCapture&) = delete;
    DiskCapture& operator=(const DiskCapture&) = delete;

    bool open() const { return open_; }
    MixerBackend& mixer() { return *mixer_; }
    long written() const {
        std::error_code ec;
        auto n = std::filesystem::file_size(file_, ec);
        // A frame is 4 bytes, two channels of 16 bits. A file that does not exist yet counts as 0
        // frames.
        return ec ? 0 : static_cast<long>(n / 4);
    }
    // Waits until the device has written `frames` more frames.
    void wait(long frames) const {
        const long until = written() + frames;
        // Gives up after 20000 sleeps of at least 1 ms, so a stalled device fails the test instead
        // of hanging it. The assertion leaves this method, not the test that called it.
        for (int i = 0; i < 20000 && written() < until; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(written(), until) << "the audio device stalled";
    }
    // Closes the device (and so the file) and gives the left channel.
    std::vector<std::int16_t> finish() {
        // Resetting the mixer also ends its backend, so mixer() must not be used after this.
        SoundMixer::reset();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> left;
        // Takes the first two bytes of each frame, low byte first, and drops an incomplete frame
        // at the end.
        for (std::size_t i = 0; i + 3 < raw.size(); i += 4)
            left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                     static_cast<std::uint8_t>(raw[i + 1]) << 8));
        return left;
    }

private:
    // The order matters: file_ comes first because out_ is initialised from its path.
    std::filesystem::path file_;
    EnvSetting driver_, out_;
    MixerBackend* mixer_ = nullptr;
    bool open_ = false;
};

// Music decoded whole and music streamed: the music (a sine at 0.4, as the
// game plays it) is stopped or muted mid-wave three times, and nowhere in
// the capture does the wave jump further than the music itself does from
// sample to sample. The streamed music is short, so it also loops on the way.
TEST(MixerBackendTest, StoppingOrMutingFadesOutInsteadOfCuttingTheWave) {
    struct Form {
        const char* what;
        // A threshold of 0 makes the backend stream even this small sound, while its normal
        // threshold lets the longer one be decoded whole.
        std::size_t streamAbove;
        int musicMs;
    } forms[] = {{"whole", MixerBackend::kStreamAbove, 1000}, {"streamed", 0, 100}};
    struct Case {
        const char* what;
        std::function<void(SoundChannel&)> end;
    } cases[] = {
        {"stop", [](SoundChannel& c) { c.stop(); }},
        {"mute", [](SoundChannel&) { SoundMixer::setVolume(0); }},
    };
    for (const Form& form : forms) {
        std::vector<std::int16_t> own;
        auto music = Sound::fromBytes(sineWav(440, 0.5, form.musicMs, &own), "music");
        ASSERT_TRUE(music);
        int ownStep = 0;
        for (std::size_t i = 1; i < own.size(); ++i)
            ownStep = std::max(ownStep, std::abs(own[i] - own[i - 1]));
        const double volume = 0.4;
        // The sine's steepest step is about 1027, or 411 at volume 0.4, so about 433 is allowed, a
        // little room for rounding. Cutting the wave at its peak would be a jump of about 6550 and
        // stand out clearly.
        const double allowed = ownStep * volume * 1.05 + 2;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.what) + " " + c.what);
            DiskCapture capture(std::string(form.what) + "-" + c.what, form.streamAbove);
            if (!capture.open()) GTEST_SKIP() << "no disk audio driver";
            for (int round = 0; round < 3; ++round) {
                // The mute case leaves the global volume at 0, so each round has to raise it
                // again.
                SoundMixer::setVolume(1);
                auto channel = music->play(0, 1000, volume);
                // The rounds last 120, 157 and 194 ms, so the music ends at different points of
                // the wave.
                capture.wait(44100 * (120 + 37 * round) / 1000);
                c.end(*channel);
                // A tenth of a second, so that the fade itself is written to the file before the
                // channel is stopped for good.
                capture.wait(4410);
                // Ends the muted channel, which is still playing silently; after the stop case it
                // changes nothing.
                channel->stop();
                for (int i = 0; i < 5000 && capture.mixer().busyChannels() > 0; ++i) {
                    // The loop takes no turns here, so the mixer is polled by hand until the faded
                    // channel is released.
                    SoundMixer::poll();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                EXPECT_EQ(capture.mixer().busyChannels(), 0) << "the faded channel is let go";
            }
            capture.wait(4410);
            const std::vector<std::int16_t> left = capture.finish();
            // The waits alone add up to about 870 ms. A much shorter capture would pass the step
            // test without having heard enough.
            ASSERT_GT(left.size(), 44100u / 2);
            int peak = 0, step = 0;
            std::size_t at = 0;
            for (std::size_t i = 1; i < left.size(); ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(left[i])));
                if (std::abs(left[i] - left[i - 1]) > step) {
                    step = std::abs(left[i] - left[i - 1]);
                    at = i;
                }
            }
            // Shows that there was music to cut; a silent capture would have no steps at all.
            EXPECT_GT(peak, 0.95 * 0.5 * volume * 32767) << "the music was heard";
            EXPECT_LE(step, allowed) << "a step of " << step << " at frame " << at
                                     << " against the music's own " << ownStep * volume;
            EXPECT_EQ(left.back(), 0);
        }
    }
}

// Looped from the start and from a position inside it, the music comes out
// sample for sample as its own samples played again and again: no gap and
// no lost sample at a join, whether it is decoded whole or streamed; after
// its last play, silence.
TEST(MixerBackendTest, LoopedMusicJoinsWithoutAGap) {
    std::vector<std::int16_t> own;
    auto music = Sound::fromBytes(sineWav(440, 0.5, 100, &own), "music");
    ASSERT_TRUE(music);
    struct Case {
        const char* what;
        std::size_t streamAbove;
        double startMs;
    } cases[] = {{"whole", MixerBackend::kStreamAbove, 0},
                 {"streamed", 0, 0},
                 {"streamed-from-25ms", 0, 25}};
    const int plays = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskCapture capture(c.what, c.streamAbove);
        if (!capture.open()) GTEST_SKIP() << "no disk audio driver";
        // Volume 1 leaves the samples unscaled, so they can be compared for equality.
        auto channel = music->play(c.startMs, plays, 1);
        // 25 ms is 1102.5 frames, rounded to 1103. That leaves 3307 frames a play and 13228 for
        // four.
        const std::size_t from = static_cast<std::size_t>(std::llround(c.startMs * 44.1));
        const std::size_t each = own.size() - from;
        capture.wait(static_cast<long>(each * plays + 44100 / 10));
        const std::vector<std::int16_t> left = capture.finish();

        // The first sample that sounds is where the music starts.
        std::size_t first = 0, lead = from;
        while (lead < own.size() && own[lead] == 0) ++lead;
        while (first < left.size() && left[first] == 0) ++first;
        ASSERT_LT(lead, own.size());
        // Guards the unsigned subtraction below, which would otherwise wrap round to a huge index.
        ASSERT_GE(first, lead - from);
        // A sine starts with a zero that cannot be told from the silence before it. From the
        // beginning, lead is 1 and the music starts one frame before the first sound; from frame
        // 1103 the first sample already sounds and nothing is taken off.
        const std::size_t begin = first - (lead - from);
        ASSERT_GE(left.size(), begin + each * plays + 100);
        std::size_t wrong = 0, firstWrong = 0;
        // The index wraps within the part after the start position, since a repeat begins there
        // too. A gap or a lost sample at a join would shift the frames after it, so it shows up as
        // many mismatches, of which the first is reported.
        for (std::size_t i = 0; i < each * plays; ++i)
            if (left[begin + i] != own[from + i % each] && !wrong++) firstWrong = i;
        EXPECT_EQ(wrong, 0u) << "first unlike its music at frame " << firstWrong << " of play "
                             << firstWrong / each + 1;
        for (std::size_t i = begin + each * plays; i < begin + each * plays + 100; ++i)
            ASSERT_EQ(left[i], 0) << "after the last play, at frame " << i - begin;
    }
}

}  // namespace
}  // namespace rt
