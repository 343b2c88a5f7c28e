/*
 * Tests asset packs from the command-line tool that builds them, through the parser, to the loader
 * that reads them over several loop turns. The fixture writes small asset files and a manifest
 * into a temporary folder; runPackTool() turns a manifest into a pack, which is then parsed
 * directly or loaded through events. Loader events arrive during Loop turns and not inside load(),
 * so the loader tests must turn the loop themselves. The chunk size and application directory are
 * static and are reset after each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"
#include "runtime/module/PackLoader.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

// These samples carry a real file signature followed by plain text, which is enough for the tool
// to accept them as pictures or sounds.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "picture-one";
const std::string kJpg = std::string("\xFF\xD8\xFF\xE0", 4) + "picture-two";
// The length 16 is needed because the header contains zero bytes; built from the bare literal, the
// string would end after the fifth byte.
const std::string kWav = std::string("RIFF\x10\0\0\0WAVEfmt ", 16) + "sound";
const std::string kOgg = std::string("OggS", 4) + "vorbis";

// Returns the tool's exit code, or -1 if the shell did not exit normally. The single quotes keep
// paths with spaces whole, so a path may not itself contain a single quote.
int runPackTool(const std::filesystem::path& manifest, const std::filesystem::path& out) {
    std::string cmd = std::string("'") + WM_PACKTOOL + "' '" + manifest.string() + "' '" +
                      out.string() + "' 2>/dev/null";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh loop with a manual clock keeps tasks queued by one test out of the next.
        Loop::reset(std::make_shared<ManualClock>());
        dir.write("art/one.png", kPng);
        dir.write("art/two.jpg", kJpg);
        dir.write("snd/hint.wav", kWav);
        dir.write("snd/music.ogg", kOgg);
        dir.write("notes.bin", std::string("\0\1\2data", 7));
        // Fields are separated by tabs: kind, key, then the source file. A clip lists its frames
        // with a bar between them and adds the frame rate. The comment and the blank line check
        // that such lines are skipped, and the last key checks that spaces are allowed.
        dir.write("pack.txt",
                  "# scene pack\n\nroot AssetEmbed0\n"
                  "bitmap\timages/scenes/0/Violin.png\tart/one.png\n"
                  "sound\tsounds/hintReveal.mp3\tsnd/hint.wav\n"
                  "clip\tsparkle\tart/one.png|art/two.jpg\t24\n"
                  "sound\tmusic\tsnd/music.ogg\n"
                  "data\tlist\tnotes.bin\n"
                  "bitmap\tA key with spaces.png\tart/two.jpg\n");
    }
    void TearDown() override {
        // Back to 4 MiB, since one test lowers the size to 64 bytes.
        PackLoader::setChunkSize(4u << 20);
        Files::setApplicationDirectory({});
    }
    test::TempDir dir;
};

TEST_F(PackTest, ToolOutputReadsBackInManifestOrderAndIsDeterministic) {
    ASSERT_EQ(runPackTool(dir / "pack.txt", dir / "a.pack"), 0);
    ASSERT_EQ(runPackTool(dir / "pack.txt", dir / "b.pack"), 0);
    // The same input must give the same bytes, so nothing such as a time or a folder order may get
    // into the pack.
    EXPECT_EQ(test::readBytes(dir / "a.pack"), test::readBytes(dir / "b.pack"));

    auto pack = Pack::parse(test::readBytes(dir / "a.pack"));
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->rootType(), "AssetEmbed0");
    EXPECT_EQ(pack->assetNameArray(),
              (std::vector<std::string>{"images/scenes/0/Violin.png", "sounds/hintReveal.mp3",
                                        "sparkle", "music", "list", "A key with spaces.png"}));
    const auto& data = pack->assetDataArray();
    std::vector<AssetKind> kinds;
    for (const auto& e : data) kinds.push_back(e.kind);
    EXPECT_EQ(kinds,
              (std::vector<AssetKind>{AssetKind::Bitmap, AssetKind::Sound, AssetKind::Clip,
                                      AssetKind::Sound, AssetKind::Data, AssetKind::Bitmap}));
    EXPECT_EQ(std::string(data[0].bytes.begin(), data[0].bytes.end()), kPng);
    EXPECT_EQ(std::string(data[3].bytes.begin(), data[3].bytes.end()), kOgg);
    // The data entry starts with a zero byte, so both strings are built with a length to compare
    // all seven bytes.
    EXPECT_EQ(std::string(data[4].bytes.begin(), data[4].bytes.end()),
              std::string("\0\1\2data", 7));

    // A clip is a single entry whose bytes hold the frame rate and the frames, so it needs a
    // second decoding step.
    auto clip = Pack::decodeClip(data[2].bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->fps, 24u);
    ASSERT_EQ(clip->frames.size(), 2u);
    EXPECT_EQ(std::string(clip->frames[1].begin(), clip->frames[1].end()), kJpg);
}

TEST_F(PackTest, ToolRefusesBadManifests) {
    // Each manifest has one fault, so a refusal can be put down to the fault named in its case.
    struct Case {
        const char* what;
        const char* manifest;
    } cases[] = {
        {"no root line", "bitmap\tk\tart/one.png\n"},
        {"unknown kind", "root R\npicture\tk\tart/one.png\n"},
        {"missing file", "root R\nbitmap\tk\tart/none.png\n"},
        {"duplicate key", "root R\nbitmap\tk\tart/one.png\ndata\tk\tnotes.bin\n"},
        {"bitmap not a picture", "root R\nbitmap\tk\tnotes.bin\n"},
        {"sound not WAV/OGG", "root R\nsound\tk\tart/one.png\n"},
        {"clip frame missing", "root R\nclip\tk\tart/one.png|art/gone.png\n"},
        {"bad fps", "root R\nclip\tk\tart/one.png\tfast\n"},
        {"too few fields", "root R\nbitmap\tart/one.png\n"},
    };
    for (const auto& c : cases) {
        dir.write("bad.txt", c.manifest);
        EXPECT_NE(runPackTool(dir / "bad.txt", dir / "bad.pack"), 0) << c.what;
        // A refused manifest must not leave an incomplete pack that a later step could pick up.
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.pack")) << c.what;
    }
}

TEST_F(PackTest, EveryTruncationOfAPackIsRejectedNotMisread) {
    Pack pack("Root", {{"a", AssetKind::Bitmap, {1, 2, 3}}, {"b", AssetKind::Data, {4, 5}}});
    Bytes whole = pack.serialize();
    ASSERT_TRUE(Pack::parse(whole));
    // Tries every length from 0 up to one byte short, so a cut inside a length field, a name or
    // the data is covered.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        std::string why;
        EXPECT_FALSE(Pack::parse(part, &why)) << "length " << n;
        EXPECT_FALSE(why.empty());
    }
    Bytes badKind = whole;
    // The sum is index 21 and holds for this small pack alone; 9 must be a value that names no
    // kind.
    badKind[4 + 4 + 4 + 4 + 4 + 1] = 9;  // first entry's kind byte
    EXPECT_FALSE(Pack::parse(badKind));
}

TEST_F(PackTest, LoaderReportsProgressThenCompletesOnLaterTurns) {
    ASSERT_EQ(runPackTool(dir / "pack.txt", dir / "game/scene.pack"), 0);
    Files::setApplicationDirectory(dir.path());
    // Small enough that the pack takes several reads; with the normal size it would arrive in one
    // chunk and show no progress in between.
    PackLoader::setChunkSize(64);
    auto loader = PackLoader::create();
    std::vector<double> progress;
    int completes = 0;
    loader->addEventListener(EventType::PROGRESS, [&](Event& e) {
        progress.push_back(static_cast<ProgressEvent&>(e).bytesLoaded);
    });
    loader->addEventListener(EventType::COMPLETE, [&](Event&) { ++completes; });
    loader->load("game/scene.pack");
    // load() may not send events itself, so listeners added just after it still miss nothing.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(completes, 0);
    // The limit of 100 turns makes a loader that never completes fail the test instead of hanging
    // it.
    for (int i = 0; i < 100 && completes == 0; ++i) Loop::instance().turn();
    ASSERT_EQ(completes, 1);
    ASSERT_GT(progress.size(), 2u);
    EXPECT_EQ(progress.back(), loader->bytesTotal());
    // Strictly rising values mean that no chunk is reported twice and no event comes without new
    // bytes.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    ASSERT_TRUE(loader->pack());
    EXPECT_EQ(loader->pack()->rootType(), "AssetEmbed0");
}

TEST_F(PackTest, PackBuiltByTheBuildReadsBackFromTheApplicationDirectory) {
    auto loader = PackLoader::create();
    bool completed = false;
    loader->addEventListener(EventType::COMPLETE, [&](Event&) { completed = true; });
    // No application directory is set here, so the path is resolved against the default one, where
    // the build puts the sample.
    loader->load("testpacks/sample.pack");
    for (int i = 0; i < 5 && !completed; ++i) Loop::instance().turn();
    ASSERT_TRUE(completed);
    EXPECT_EQ(loader->pack()->rootType(), "SamplePack");
    // The keys are in reverse alphabetical order, so a pack that sorted its entries would fail.
    EXPECT_EQ(loader->pack()->assetNameArray(), (std::vector<std::string>{"z-first", "a-second"}));
    const auto& second = loader->pack()->assetDataArray()[1];
    EXPECT_EQ(second.kind, AssetKind::Data);
    EXPECT_EQ(std::string(second.bytes.begin(), second.bytes.end()), "second entry\n");
}

TEST_F(PackTest, LoaderReportsMissingCorruptAndRefusedFiles) {
    Files::setApplicationDirectory(dir.path());
    dir.write("game/broken.pack", "WMPK\1\0\0\0garbage");
    struct Case {
        // A piece of the file name that must appear both in the error event and in the log.
        std::string name, fragment;
    } cases[] = {{"game/missing.pack", "missing.pack"},
                 {"game/broken.pack", "broken.pack"},
                 {"../outside.pack", "outside.pack"}};
    for (const auto& c : cases) {
        LogCapture log;
        auto loader = PackLoader::create();
        std::string error;
        bool completed = false;
        loader->addEventListener(EventType::IO_ERROR,
                                 [&](Event& e) { error = static_cast<TextEvent&>(e).text; });
        loader->addEventListener(EventType::COMPLETE, [&](Event&) { completed = true; });
        loader->load(c.name);
        EXPECT_TRUE(error.empty());
        // Errors come on a later turn as well, which is why the text is still empty right after
        // load().
        for (int i = 0; i < 5; ++i) Loop::instance().turn();
        EXPECT_FALSE(completed) << c.name;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(log.contains(c.fragment)) << c.name;
    }
}

}  // namespace
}  // namespace rt
