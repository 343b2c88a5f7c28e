#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/sound/FakeSoundBackend.h"
#include "runtime/sound/MixerBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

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
    put32(b, 36 + data);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, 8000);
    put32(b, 8000);
    put16(b, 1);
    put16(b, 8);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    put32(b, data);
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
        b.push_back(1);
        b.push_back(static_cast<std::uint8_t>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    Bytes id(head.begin(), head.end());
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
    page(granule, Bytes(10, 0));
    return b;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Loop::reset(clock);
        auto f = std::make_unique<FakeSoundBackend>();
        fake = f.get();
        SoundMixer::setBackend(std::move(f));
    }
    void TearDown() override { SoundMixer::reset(); }
    // Time moves to ms and the loop takes one turn there.
    void at(double ms) {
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
        fake->clear();
        int completes = 0;
        auto ch = s->play(c.startMs, c.loops);
        ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
        ASSERT_EQ(fake->plays().size(), 1u);
        EXPECT_EQ(fake->plays()[0].startMs, std::min(c.startMs, 1000.0));
        EXPECT_EQ(fake->plays()[0].plays, std::max(1, c.loops));
        for (auto [t, pos] : c.positions) {
            at(t);
            EXPECT_DOUBLE_EQ(ch->position(), pos) << "at " << t;
            EXPECT_EQ(completes, 0) << "at " << t;
        }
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
    auto ch = s->play(0, 1000000);
    int completes = 0;
    ch->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
    at(2300);
    EXPECT_DOUBLE_EQ(ch->position(), 300);
    ch->stop();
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
    EXPECT_DOUBLE_EQ(fake->volumeOf(va), 0.2);
    EXPECT_DOUBLE_EQ(fake->volumeOf(vb), 0.4);
    a->setVolume(2);  // clamped
    EXPECT_DOUBLE_EQ(a->volume(), 1);
    EXPECT_DOUBLE_EQ(fake->volumeOf(va), 0.4);
    SoundMixer::setVolume(-3);
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 0);
    auto c = s->play();
    EXPECT_DOUBLE_EQ(fake->volumeOf(fake->plays()[2].voice), 0);
}

TEST_F(SoundTest, RevokedScopeStopsItsChannelsOnly) {
    auto s = Sound::fromBytes(wav(1000), "music");
    ScopeId module = Scope::create();
    std::shared_ptr<SoundChannel> mine;
    {
        ScopeGuard g(module);
        mine = s->play(0, 5);
    }
    auto host = s->play(0, 5);
    int completes = 0;
    mine->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++completes; });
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
    first->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) {
        second->stop();
        replay = s->play();
    });
    second->addEventListener(EventType::SOUND_COMPLETE, [&](Event&) { ++secondCompletes; });
    at(100);
    EXPECT_EQ(secondCompletes, 0);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->playing());
    at(200);
    EXPECT_FALSE(replay->playing());
}

TEST(MixerBackendTest, PlaysThroughTheDummyDriverAndRefusesUndecodableSounds) {
    Loop::reset(std::make_shared<ManualClock>());
    MixerBackend mixer;
    if (!mixer.open()) GTEST_SKIP() << "no SDL audio driver at all";
    auto good = Sound::fromBytes(wav(500), "sounds/good.mp3");
    int voice = mixer.play(*good, 100, 2, 0.5);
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

}  // namespace
}  // namespace rt
