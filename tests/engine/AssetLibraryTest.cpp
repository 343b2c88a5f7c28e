/*
 * Exercises the asset registry from its static map up to a whole start-up. Assets reach the map by
 * direct registration, from compiled-in initialisers, from pack files and from a download queue,
 * and the cases check what each route stores, refuses or logs. Packs and downloads finish on later
 * turns of the event loop, so a case starts the work, pumps the loop until a completion or log
 * line appears, and only then reads the registry. Registry, game variables and application
 * directory are shared by the whole process, which is why the fixture and some loops reset them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetFixtures.h"
#include "EngineFixture.h"
#include "engine/AssetServices.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/Main.h"
#include "engine/Preloader.h"
#include "engine/SoundManager.h"
#include "engine/StartupServices.h"
#include "engine/core/AssetDownloadPicture.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/GameElement.h"
#include "engine/playerUnique/InitMainAssets.h"
#include "engine/playerUnique/InitPreloaderAssets.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/files/Files.h"
#include "runtime/sound/Sound.h"
#include "tests/runtime/support/HttpTestServer.h"
#include "tests/runtime/support/TempDir.h"

using engine::AssetLibrary;
using engine::GameState;
using enginetest::png;
using enginetest::wav;

namespace {

namespace fs = std::filesystem;

// The name comes back from the sound's name(), so a case can tell which of two sounds was kept.
std::shared_ptr<rt::Sound> sound(const std::string& name, int ms = 100) {
    return rt::Sound::fromBytes(wav(ms), name);
}

std::shared_ptr<rt::BitmapData> pixels(std::uint32_t argb) {
    return rt::BitmapData::create(2, 2, true, argb);
}

// Gives each case a temporary application directory and a log capture that lasts the whole case.
// Log counts therefore add up within a case unless it clears them.
class AssetLibraryTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameState::init();
    }
    void TearDown() override {
        // An empty path puts the default directory back, so a later case doesn't look into this
        // one's temporary folder.
        rt::Files::setApplicationDirectory({});
        EngineFixture::TearDown();
    }
    // A pack file in the game's folder of a temporary application directory.
    void writePack(const std::string& file, const std::string& root,
                   std::vector<rt::PackEntry> entries) {
        // Calling this also switches the application directory to the temporary one, and loads
        // that follow read from there.
        rt::Files::setApplicationDirectory(app_.path());
        fs::create_directories(app_ / "wispmeadow");
        rt::Bytes bytes = rt::Pack(root, std::move(entries)).serialize();
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a load can open it.
        std::ofstream(app_ / ("wispmeadow/" + file), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Counts the completions as well as keeping their result, so one that arrives twice is
    // noticed.
    struct Done {
        int calls = 0;
        bool loaded = false;
    };
    // The callback refers to d, which must stay at its address until the completion has run.
    AssetLibrary::PackLoaded recorder(Done& d) {
        return [&d](bool ok) {
            ++d.calls;
            d.loaded = ok;
        };
    }
    rt::test::TempDir app_;
    rt::LogCapture log_;
};

// --- the registry ---

TEST_F(AssetLibraryTest, FirstRegistrationWinsForEveryKind) {
    // The text is the same for each kind of asset, so the three refusals below can be counted
    // together.
    const std::string refusal = std::string("Asset name:") + "music" +
                                " already exist! We are ignoring this register command.";
    auto first = sound("first");
    EXPECT_TRUE(AssetLibrary::registerSoundAsset("music", first));
    EXPECT_FALSE(AssetLibrary::registerSound("music", sound("second")));
    // Kinds share one set of keys: a bitmap or a list can't take a name that a sound already
    // holds.
    EXPECT_FALSE(AssetLibrary::registerBitmap("music", pixels(0xFF000000)));
    EXPECT_FALSE(AssetLibrary::registerDataArray("music", std::make_shared<rt::ValueList>()));
    EXPECT_EQ(AssetLibrary::getSoundAsset("music"), first);
    EXPECT_EQ(log_.count(refusal), 3);

    auto clip = rt::MovieClip::create();
    EXPECT_TRUE(AssetLibrary::registerClip("clip", clip));
    EXPECT_FALSE(AssetLibrary::registerClip("clip", rt::MovieClip::create()));
    EXPECT_EQ(AssetLibrary::getClip("clip"), clip);
    // Keys are exact: case and spaces make other keys.
    EXPECT_TRUE(AssetLibrary::registerSoundAsset("Music", sound("x")));
    EXPECT_TRUE(AssetLibrary::registerSoundAsset("music ", sound("y")));
}

TEST_F(AssetLibraryTest, GettersHandOutTheStoredObjectOfTheirKindOnly) {
    auto bits = pixels(0xFF112233);
    AssetLibrary::registerBitmap("images/a.png", bits);
    // A play element is a clip too, so it is found through both getters below, whereas the plain
    // clip at the end is found only through getClip.
    auto element = std::make_shared<engine::GameElement>();
    AssetLibrary::registerClip("hiddenObject", element);
    auto list = std::make_shared<rt::ValueList>(rt::ValueList{rt::Value(1)});
    AssetLibrary::registerDataArray("scenes", list);

    EXPECT_EQ(AssetLibrary::getBitmap("images/a.png"), bits);
    EXPECT_EQ(AssetLibrary::getGameElement("hiddenObject"), element);
    EXPECT_EQ(AssetLibrary::getClip("hiddenObject"), element);
    EXPECT_EQ(AssetLibrary::getDataArray("scenes"), list);
    // Another kind under the key gives nothing.
    EXPECT_EQ(AssetLibrary::getClip("images/a.png"), nullptr);
    EXPECT_EQ(AssetLibrary::getSoundAsset("images/a.png"), nullptr);
    EXPECT_EQ(AssetLibrary::getGameElement("scenes"), nullptr);
    // A plain clip is not a play element.
    AssetLibrary::registerClip("coin", rt::MovieClip::create());
    EXPECT_EQ(AssetLibrary::getGameElement("coin"), nullptr);
}

TEST_F(AssetLibraryTest, PictureObjectUnwrapsAndMissingBitmapIsTraced) {
    auto bits = pixels(0xFF00FF00);
    // Goes into the map directly, because registerBitmap is given pixels and this entry has to be
    // a picture object around them. getBitmap must return the very pixels inside it.
    AssetLibrary::_data()["preloader.jpg"] = rt::Bitmap::create(bits);
    EXPECT_EQ(AssetLibrary::getBitmap("preloader.jpg"), bits);

    EXPECT_EQ(AssetLibrary::getBitmap("images/nowhere.png"), nullptr);
    EXPECT_TRUE(log_.contains("ERROR NOT HERE:images/nowhere.png"));
    // Cleared so that the last check covers only the other three getters, which return null
    // without a log line.
    log_.clear();
    EXPECT_EQ(AssetLibrary::getSoundAsset("sounds/nowhere.mp3"), nullptr);
    EXPECT_EQ(AssetLibrary::getClip("nowhere"), nullptr);
    EXPECT_EQ(AssetLibrary::getDataArray("nowhere"), nullptr);
    EXPECT_FALSE(log_.contains("nowhere"));
}

TEST_F(AssetLibraryTest, ListRegisteredWithNothingLeavesItsKeyFree) {
    // Its constructor does the registering, so the object itself is not used again.
    engine::InitMainAssets main;
    EXPECT_EQ(AssetLibrary::getDataArray("images"), nullptr);
    EXPECT_EQ(AssetLibrary::getDataArray("differences"), nullptr);
    // An empty list is still an object and takes the key, unlike the missing list the initialiser
    // passed.
    auto list = std::make_shared<rt::ValueList>();
    EXPECT_TRUE(AssetLibrary::registerDataArray("images", list));
    EXPECT_EQ(AssetLibrary::getDataArray("images"), list);
    EXPECT_FALSE(log_.contains("already exist"));
}

// --- the initialisers ---

TEST_F(AssetLibraryTest, InitialisersRegisterTheCompiledInAssets) {
    engine::InitPreloaderAssets preloader;
    engine::InitMainAssets main;
    // The loading screen's pictures are picture objects in the map itself.
    ASSERT_TRUE(AssetLibrary::_data().count("preloader.jpg"));
    // The variant holds the picture object itself, while getBitmap below unwraps it to its pixels.
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<rt::Bitmap>>(
        AssetLibrary::_data().at("preloader.jpg")));
    auto pre = AssetLibrary::getBitmap("preloader.jpg");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->width(), 600);
    EXPECT_EQ(pre->height(), 1024);
    auto bar = AssetLibrary::getBitmap("images/menu/loadingBar.png");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->width(), 289);
    EXPECT_EQ(bar->height(), 24);

    for (const char* key :
         {"images/menu/pocketChangeRotate.pack", "images/menu/pocketChangeRotate2.pack"}) {
        SCOPED_TRACE(key);
        auto clip = AssetLibrary::getClip(key);
        ASSERT_TRUE(clip);
        // More than one frame shows that the whole animation was read and not just its first
        // picture.
        EXPECT_GT(clip->totalFrames(), 1);
        EXPECT_DOUBLE_EQ(clip->width(), 100);
        EXPECT_DOUBLE_EQ(clip->height(), 100);
    }
    EXPECT_TRUE(AssetLibrary::getBitmap("images/menu/lanternquay.jpg"));
    // The external list is off in this game: nothing is fetched.
    EXPECT_FALSE(GameState::isTrueText("gameUsesExternalAssets"));
    EXPECT_FALSE(log_.contains("Queue:"));
}

// --- packs ---

TEST_F(AssetLibraryTest, PackRegistersEachEntryByKindInOrder) {
    // The entries mix good, undecodable, oversized and repeated ones, and one bad entry must not
    // stop those after it. The wide picture is one pixel over the side limit: 8193 x 1 against
    // 8192.
    writePack("p.pack", "AssetEmbed3",
              {{"images/scenes/3/a.png", rt::AssetKind::Bitmap, png(3, 2, 0xFFFF0000)},
               {"sounds/s.mp3", rt::AssetKind::Sound, wav(50)},
               {"clip", rt::AssetKind::Clip,
                rt::Pack::encodeClip({0, {png(4, 4, 0xFF0000FF), png(4, 4, 0xFF00FF00)}})},
               {"notes", rt::AssetKind::Data, rt::Bytes{'x'}},
               {"images/scenes/3/bad.png", rt::AssetKind::Bitmap, rt::Bytes{1, 2, 3}},
               {"images/scenes/3/wide.png", rt::AssetKind::Bitmap,
                png(rt::BitmapData::kMaxDecodedSide + 1, 1, 0xFF00FF00)},
               {"sounds/bad.mp3", rt::AssetKind::Sound, rt::Bytes{1, 2, 3}},
               {"images/scenes/3/a.png", rt::AssetKind::Bitmap, png(9, 9, 0xFF00FF00)}});
    // Takes the key before the pack arrives, so the pack's own sound has to be refused.
    AssetLibrary::registerSoundAsset("sounds/s.mp3", sound("kept"));
    Done done;
    AssetLibrary::loadAssetPack("p.pack", recorder(done));
    // Callers can count on the call returning before their completion runs, even when the file is
    // at hand.
    EXPECT_EQ(done.calls, 0) << "completion inside the call";
    ASSERT_TRUE(rt::test::pumpUntil([&] { return done.calls > 0; }));
    EXPECT_TRUE(done.loaded);

    auto a = AssetLibrary::getBitmap("images/scenes/3/a.png");
    ASSERT_TRUE(a);
    // The first picture is 3 x 2 and red, the repeated one 9 x 9 and green, so width and colour
    // tell which was kept.
    EXPECT_EQ(a->width(), 3) << "a later entry under the same key replaced the first";
    EXPECT_EQ(a->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(AssetLibrary::getSoundAsset("sounds/s.mp3")->name(), "kept");
    ASSERT_TRUE(AssetLibrary::getClip("clip"));
    EXPECT_EQ(AssetLibrary::getClip("clip")->totalFrames(), 2);
    // An entry of the plain data kind is passed over and takes no key.
    EXPECT_EQ(AssetLibrary::_data().count("notes"), 0u);
    // What cannot be decoded is left out, named with the pack it came in.
    for (const char* key :
         {"images/scenes/3/bad.png", "images/scenes/3/wide.png", "sounds/bad.mp3"}) {
        EXPECT_EQ(AssetLibrary::_data().count(key), 0u) << key;
        EXPECT_TRUE(log_.contains(std::string("asset ") + key + " in p.pack is unreadable")) << key;
    }
    EXPECT_TRUE(log_.contains("images/scenes/3/wide.png in p.pack: its header declares 8193 x 1"));
    EXPECT_TRUE(log_.contains("Asset name:sounds/s.mp3 already exist!"));
}

TEST_F(AssetLibraryTest, PackWithoutAssetListsStillCompletes) {
    // The file is a readable pack, but its root name is not one whose entries are registered.
    // Loading counts as a success and the registry stays empty.
    writePack("splash.pack", "SplashAnim",
              {{"images/x.png", rt::AssetKind::Bitmap, png(1, 1, 0xFFFFFFFF)}});
    Done done;
    AssetLibrary::loadAssetPack("splash.pack", recorder(done));
    ASSERT_TRUE(rt::test::pumpUntil([&] { return done.calls > 0; }));
    EXPECT_TRUE(done.loaded);
    EXPECT_TRUE(AssetLibrary::_data().empty());
}

TEST_F(AssetLibraryTest, FailedAndRefusedPacksCompleteWithFailure) {
    rt::Files::setApplicationDirectory(app_.path());
    fs::create_directories(app_ / "wispmeadow");
    // This file exists but holds plain text, so reading it as a pack fails, unlike missing.pack,
    // which can't be opened at all.
    std::ofstream(app_ / "wispmeadow/broken.pack") << "not a pack";
    std::ofstream(app_ / "outside.pack") << "x";
    const char* names[] = {"missing.pack",
                           "broken.pack",
                           "../outside.pack",
                           "sub/x.pack",
                           "sub\\x.pack",
                           "/etc/passwd",
                           "..",
                           ""};
    // Sized once at the start, since the recorders keep references to its elements and growing the
    // vector would leave them dangling.
    std::vector<Done> done(std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        AssetLibrary::loadAssetPack(names[i], recorder(done[i]));
    // Waits until each request has been answered at least once; the loop below then insists on
    // exactly once.
    ASSERT_TRUE(rt::test::pumpUntil([&] {
        for (const auto& d : done)
            if (d.calls == 0) return false;
        return true;
    }));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(done[i].calls, 1);
        EXPECT_FALSE(done[i].loaded);
    }
    // Failures must leave the loader idle, or later requests would wait in the queue for good.
    EXPECT_FALSE(AssetLibrary::packLoading());
}

TEST_F(AssetLibraryTest, RequestsWhileLoadingAreQueuedEachWithItsCompletion) {
    // Both packs offer "k" in different sizes, so the width at the end shows that the first pack
    // to load kept it.
    writePack("one.pack", "AssetEmbed1", {{"k", rt::AssetKind::Bitmap, png(1, 1, 0xFF000001)}});
    writePack("two.pack", "AssetEmbed2",
              {{"k", rt::AssetKind::Bitmap, png(2, 2, 0xFF000002)},
               {"k2", rt::AssetKind::Bitmap, png(2, 2, 0xFF000002)}});
    std::vector<std::string> order;
    // All three calls are made before the loop turns, so the second and third wait behind the
    // first. A "!" in the list would mark a failed load.
    AssetLibrary::loadAssetPack("one.pack", [&](bool ok) { order.push_back(ok ? "one" : "one!"); });
    AssetLibrary::loadAssetPack("two.pack", [&](bool ok) { order.push_back(ok ? "two" : "two!"); });
    // The completion of the first chains a third, as start-up does.
    AssetLibrary::loadAssetPack("one.pack",
                                [&](bool ok) { order.push_back(ok ? "one again" : "one again!"); });
    ASSERT_TRUE(rt::test::pumpUntil([&] { return order.size() >= 3; }));
    // A few more turns give a surplus completion the chance to show up in the list.
    for (int i = 0; i < 5; ++i) rt::Loop::instance().turn();
    // "one again" succeeds although its key is already taken: the completion tells whether the
    // pack was read, not whether something new was registered.
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "one again"}));
    EXPECT_EQ(AssetLibrary::getBitmap("k")->width(), 1);
    EXPECT_TRUE(AssetLibrary::getBitmap("k2"));
}

TEST_F(AssetLibraryTest, PackLocationComesFromTheHostWhenItHasAnUpdate) {
    // Stands in for the host: it remembers the path it was asked about and answers with another
    // file.
    struct Updater : engine::ExternalAPIBase {
        std::string asked;
        std::string resolveUpdatePath(const std::string& path) override {
            asked = path;
            return "wispmeadow/updated.pack";
        }
    };
    // Only the updated file is written here, so the load can succeed only by following the host's
    // answer.
    writePack("updated.pack", "AudioEmbed", {{"music", rt::AssetKind::Sound, wav(20)}});
    auto updater = std::make_shared<Updater>();
    engine::ExternalAPIManager::create().addAPI(updater);
    Done done;
    AssetLibrary::loadAssetPack("audioEmbed.pack", recorder(done));
    ASSERT_TRUE(rt::test::pumpUntil([&] { return done.calls > 0; }));
    // The host is asked with the game's folder in front of the file name, relative to the
    // application directory.
    EXPECT_EQ(updater->asked, "wispmeadow/audioEmbed.pack");
    EXPECT_TRUE(done.loaded);
    EXPECT_TRUE(AssetLibrary::getSoundAsset("music"));
}

// The folder of the packs comes from a game variable the data can set, and
// the updated copy from the host: neither may lead out of the game's folders.
TEST_F(AssetLibraryTest, PackPathsStayInsideTheGameAndStorageFolders) {
    writePack("p.pack", "AssetEmbed0", {{"shipped", rt::AssetKind::Bitmap, png(1, 1, 0xFF000001)}});
    rt::test::TempDir elsewhere;
    // Has the same root and file name as the shipped pack but another key, so the registry shows
    // which file was read.
    rt::Bytes outside =
        rt::Pack("AssetEmbed0", {{"outside", rt::AssetKind::Bitmap, png(1, 1, 0xFF000002)}})
            .serialize();
    std::ofstream(elsewhere / "p.pack", std::ios::binary)
        .write(reinterpret_cast<const char*>(outside.data()), std::streamsize(outside.size()));
    // The storage folder is the one place besides the game's own from which an updated copy may be
    // taken.
    fs::path storage = rt::Files::storageDirectory();
    fs::create_directories(storage / "updates");
    std::ofstream(storage / "updates/p.pack", std::ios::binary)
        .write(reinterpret_cast<const char*>(outside.data()), std::streamsize(outside.size()));

    struct Updater : engine::ExternalAPIBase {
        std::string answer;
        std::string resolveUpdatePath(const std::string& path) override {
            // Giving the path back unchanged is how a host says that it has no update.
            return answer.empty() ? path : answer;
        }
    };
    auto updater = std::make_shared<Updater>();
    engine::ExternalAPIManager::create().addAPI(updater);
    // A bad game folder leaves nothing to load: the absolute, empty and climbing names all fail. A
    // bad update path only loses the update, and the shipped pack is loaded instead. The path
    // through "updates/../.." starts inside storage but resolves to a place outside it, so it has
    // to be judged after the dots are worked out. Only the copy really in storage replaces the
    // shipped pack.
    struct Case {
        std::string gameName;
        std::string update;  // the host's answer; empty: no update
        bool loaded;
        const char* key;  // the key the loaded pack registered
    } cases[] = {
        {"wispmeadow", "", true, "shipped"},
        {elsewhere.path().string(), "", false, nullptr},
        {"", "", false, nullptr},
        {"wispmeadow/../..", "", false, nullptr},
        {"wispmeadow", (elsewhere / "p.pack").string(), true, "shipped"},
        {"wispmeadow", (storage / "updates/../../p.pack").string(), true, "shipped"},
        {"wispmeadow", (storage / "updates/p.pack").string(), true, "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameName + " / " + c.update);
        // Keys from the last row would otherwise still be there and spoil the counts.
        AssetLibrary::_data().clear();
        GameState::setVar("gameName", c.gameName);
        updater->answer = c.update;
        rt::LogCapture log;
        Done done;
        AssetLibrary::loadAssetPack("p.pack", recorder(done));
        // A refusal is reported on a later turn just like a load, so callers have one order of
        // events to handle.
        EXPECT_EQ(done.calls, 0) << "completion inside the call";
        ASSERT_TRUE(rt::test::pumpUntil([&] { return done.calls > 0; }));
        EXPECT_EQ(done.loaded, c.loaded);
        // Rows that load nothing have a null key. It becomes an empty string that matches neither
        // name, so both counts must be 0.
        std::string key = c.key ? c.key : "";
        EXPECT_EQ(AssetLibrary::_data().count("shipped"), key == "shipped" ? 1u : 0u);
        EXPECT_EQ(AssetLibrary::_data().count("outside"), key == "outside" ? 1u : 0u);
        // Only rows with no pack at all are checked for the log line, not those that fell back to
        // the shipped one.
        if (!c.loaded) {
            EXPECT_TRUE(log.contains("refused")) << "the refusal is logged";
        }
    }
}

// The packs the build makes, read from the application directory.
TEST_F(AssetLibraryTest, GamePacksHoldTheirKeys) {
    struct Case {
        const char* file;
        std::size_t entries;
        std::vector<const char*> keys;
    } cases[] = {
        {"audioEmbed.pack", 17, {"music", "sounds/hintReveal.mp3", "sounds/buttonClick.mp3"}},
        {"menuEmbed.pack",
         45,
         {"images/menu/sceneSelect.jpg", "images/thumbs/32.jpg", "images/menu/padlock.png"}},
        {"6.pack", 68, {"images/scenes/6/Cat_location1.png", "images/scenes/6/null.png"}},
    };
    // The real packs come from the build, so without them the case is skipped and not failed.
    if (!fs::exists(rt::Files::applicationDirectory() / "wispmeadow/6.pack"))
        GTEST_SKIP() << "the game's packs are not built";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The packs pile up in one registry, so each is measured by how much the map grows. That
        // equals its entry count only if none of its keys was there before.
        const std::size_t before = AssetLibrary::_data().size();
        Done done;
        AssetLibrary::loadAssetPack(c.file, recorder(done));
        ASSERT_TRUE(rt::test::pumpUntil([&] { return done.calls > 0; }));
        EXPECT_TRUE(done.loaded);
        EXPECT_EQ(AssetLibrary::_data().size() - before, c.entries);
        for (const char* key : c.keys) EXPECT_EQ(AssetLibrary::_data().count(key), 1u) << key;
    }
    EXPECT_EQ(AssetLibrary::getSoundAsset("sounds/startGame.mp3"), nullptr);
    // Two keys sharing one picture: two bitmaps, equal pixels.
    auto a = AssetLibrary::getBitmap("images/menu/sceneSelect.jpg");
    auto b = AssetLibrary::getBitmap("images/menu/selectFindStyle.jpg");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Equal sizes are asserted first, because the comparison below reads as many pixels from b as
    // a has.
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    EXPECT_TRUE(std::equal(a->pixels(), a->pixels() + a->width() * a->height(), b->pixels()));
}

// --- start-up ---

struct QuietStage : engine::StageView {
    // Counts how often the main object is attached, which must happen once, after both packs have
    // been dealt with.
    int attached = 0;
    double stageWidth() const override { return 600; }
    double stageHeight() const override { return 1024; }
    std::string loaderURL() const override { return "app:/game"; }
    void setFrameRate(double) override {}
    double moduleFrameRate() const override { return 30; }
    void setRootX(double) override {}
    void setRootY(double) override {}
    void setRootScale(double) override {}
    std::shared_ptr<rt::DisplayObjectContainer> layer(engine::StartupServices::Layer) override {
        return nullptr;
    }
    // Passes the event on to the main object at once, as being put on a stage would.
    void attachMain(engine::Main& main) override {
        ++attached;
        main.onAddedToStage();
    }
};

// Runs the whole start-up twice, with the game's packs and with an empty folder. A pack that is
// absent must cost only a log line: the main object is attached either way, and compiled-in assets
// are there in both rounds.
TEST_F(AssetLibraryTest, StartUpLoadsBothPacksInTurnAndGoesOnWithoutThem) {
    // The order matters. The log is shared by both rounds and not cleared, so failure lines from a
    // first round without packs would break the checks of the other.
    for (bool packsThere : {true, false}) {
        SCOPED_TRACE(packsThere ? "game packs" : "no packs");
        reload(enginetest::kMinimalDocument);
        if (packsThere) {
            rt::Files::setApplicationDirectory({});
            if (!fs::exists(rt::Files::applicationDirectory() / "wispmeadow/menuEmbed.pack"))
                GTEST_SKIP() << "the game's packs are not built";
        } else {
            rt::Files::setApplicationDirectory(app_.path());
        }
        // Installed after the reload and before the preloader is made, so that start-up finds the
        // asset services.
        engine::AssetServices::install(engine::StartupServices::current());
        auto stage = std::make_shared<QuietStage>();
        engine::Preloader preloader(stage);
        // The loading screen's picture must be there as soon as the preloader exists, before a
        // pack is read.
        EXPECT_TRUE(std::holds_alternative<std::shared_ptr<rt::Bitmap>>(
            AssetLibrary::_data().at("preloader.jpg")));
        // The preloader is taken through its steps by hand in this order; startup is the one after
        // which a pack is loading.
        preloader.onModuleComplete();
        preloader.start();
        preloader.startup();
        ASSERT_TRUE(engine::SoundManager::REFERENCE()) << "made before any pack";
        // Loading has begun but can't finish until the loop is pumped, so nothing may be attached
        // yet.
        EXPECT_TRUE(AssetLibrary::packLoading());
        EXPECT_EQ(stage->attached, 0);
        ASSERT_TRUE(rt::test::pumpUntil([&] { return stage->attached > 0; }));
        EXPECT_EQ(stage->attached, 1);
        // The music key stands for the audio pack and the interface picture for the menu pack, so
        // each round checks both.
        EXPECT_EQ(AssetLibrary::getSoundAsset("music") != nullptr, packsThere);
        EXPECT_EQ(AssetLibrary::_data().count("images/menu/interface.jpg"), packsThere ? 1u : 0u);
        EXPECT_TRUE(AssetLibrary::getClip("images/menu/pocketChangeRotate.pack"));
        EXPECT_EQ(log_.contains("start-up: pack audioEmbed did not load; going on"), !packsThere);
        EXPECT_EQ(log_.contains("start-up: pack menuEmbed did not load; going on"), !packsThere);
    }
}

// The pictures the title names are decoded before it is shown; the rest
// of the menu pack waits until drawn or read.
TEST_F(AssetLibraryTest, StartUpDecodesTheTitlesPicturesOnly) {
    // The root menu names two pictures, one as an item's id and one as the source of a button
    // state, and both must be found. The third belongs to the options menu only.
    reload(R"(<vtrGame>
  <config><gameName name="wispmeadow"/><gameSize nativeWidth="600" nativeHeight="1024"/></config>
  <gameVars/>
  <menu id="preloader"/>
  <menu id="root">
    <item type="static" medium="bitmap" id="images/menu/title.png" x="0" y="0"/>
    <item type="button" medium="bitmap" id="play" x="0" y="0">
      <state name="over" source="images/menu/glow.png"/>
    </item>
  </menu>
  <menu id="options"><item type="static" medium="bitmap" id="images/menu/options.png"/></menu>
</vtrGame>)");
    writePack("menuEmbed.pack", "MenuEmbed",
              {{"images/menu/title.png", rt::AssetKind::Bitmap, png(30, 20, 0xFF102030)},
               {"images/menu/glow.png", rt::AssetKind::Bitmap, png(8, 8, 0x80FFFFFF)},
               {"images/menu/options.png", rt::AssetKind::Bitmap, png(30, 20, 0xFF405060)}});
    // An empty pack under a valid root still loads, so start-up goes on to the menu pack without a
    // failure.
    writePack("audioEmbed.pack", "AudioEmbed", {});
    engine::AssetServices::install(engine::StartupServices::current());
    auto stage = std::make_shared<QuietStage>();
    engine::Preloader preloader(stage);
    preloader.onModuleComplete();
    preloader.start();
    preloader.startup();
    ASSERT_TRUE(rt::test::pumpUntil([&] { return stage->attached > 0; }));
    EXPECT_TRUE(AssetLibrary::getBitmap("images/menu/title.png")->isDecoded());
    EXPECT_TRUE(AssetLibrary::getBitmap("images/menu/glow.png")->isDecoded());
    auto options = AssetLibrary::getBitmap("images/menu/options.png");
    // Has to be asked before the pixel is read, since that read is what makes the picture decode.
    EXPECT_FALSE(options->isDecoded());
    EXPECT_EQ(options->getPixel32(3, 3), 0xFF405060u);
}

// --- the download queue ---

TEST_F(AssetLibraryTest, DownloadQueueRunsInOrderAndReportsProgress) {
    // Downloads two pictures and a sound from a local server, the middle one failing. The queue
    // must carry on past the failure and count it as finished.
    rt::test::HttpTestServer server;
    // The pointer comes from one call of png and the length from another. Both give the same
    // bytes, and the first buffer lives until the string has copied it.
    const std::string picture(reinterpret_cast<const char*>(png(5, 5, 0xFF123456).data()),
                              png(5, 5, 0xFF123456).size());
    const rt::Bytes w = wav(30);
    server.route("/a.png", 200, picture);
    server.route("/b.png", 500, "down");
    server.route("/c.wav", 200, std::string(w.begin(), w.end()));

    auto percent = [] { return GameState::getText("externalAssetDownloadPercent"); };
    AssetLibrary::downloadImage("a", server.url("/a.png"));
    AssetLibrary::downloadImage("b", server.url("/b.png"));
    AssetLibrary::downloadSound("c", server.url("/c.wav"));
    // Nothing has been fetched yet, but queuing alone already sets the progress to 0 and the flag
    // to true.
    EXPECT_EQ(percent(), "0");
    EXPECT_EQ(GameState::getText("downloadingAssets"), "true");
    std::vector<std::string> seen;
    auto finished = [&] { return log_.count("Download complete, percent:"); };
    // Stops after each finished file to note the progress. Three files give 1/3, 2/3 and 1, with
    // the failed second one included.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(rt::test::pumpUntil([&] { return finished() >= n; }));
        seen.push_back(percent());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0.3333333333333333", "0.6666666666666666", "1"}));
    EXPECT_EQ(log_.count("Done downloading!"), 1);
    EXPECT_EQ(GameState::getText("downloadingAssets"), "false");
    EXPECT_TRUE(log_.contains("Download asset error: b (" + server.url("/b.png") + ")"));
    EXPECT_EQ(log_.count("Queue: "), 3);
    EXPECT_EQ(log_.count("Download: "), 3);

    ASSERT_TRUE(AssetLibrary::getBitmap("a"));
    EXPECT_EQ(AssetLibrary::getBitmap("a")->width(), 5);
    EXPECT_EQ(AssetLibrary::_data().count("b"), 0u);
    EXPECT_TRUE(AssetLibrary::getSoundAsset("c"));
    // The sound was asked for at a fresh address.
    auto requests = server.seen();
    ASSERT_EQ(requests.size(), 3u);
    // Only the start is compared, as the query added to the sound's address differs from the
    // address that was given.
    EXPECT_EQ(requests[2].target.rfind("/c.wav?", 0), 0u) << requests[2].target;

    // A queue that has emptied starts a new count.
    AssetLibrary::downloadImage("a2", server.url("/a.png"));
    EXPECT_EQ(percent(), "0");
    // The log still holds the three earlier lines, so the new file's is the fourth. With a fresh
    // count, one file of one gives 1 and not 4/4 of the old queue.
    ASSERT_TRUE(rt::test::pumpUntil([&] { return finished() >= 4; }));
    EXPECT_EQ(percent(), "1");
}

// A download from the network hears the HTTP client's progress within its
// one file, not only its end.
TEST_F(AssetLibraryTest, NetworkFetchReportsProgressWithinTheFile) {
    rt::test::HttpTestServer server;
    // Large enough that the body need not arrive in one piece.
    const std::string body(256 * 1024, 'x');
    server.route("/big.png", 200, body);
    std::vector<std::pair<double, double>> reports;
    bool done = false;
    // The first callback gets the bytes or nothing at the end; the second hears how much has
    // arrived. Both write to locals here, so the case waits for the end before returning.
    engine::AssetDownload::fetch(
        server.url("/big.png"),
        [&](std::optional<rt::Bytes> bytes, const std::string&) {
            done = true;
            EXPECT_TRUE(bytes);
        },
        [&](double loaded, double total) { reports.emplace_back(loaded, total); });
    ASSERT_TRUE(rt::test::pumpUntil([&] { return done; }));
    ASSERT_FALSE(reports.empty());
    for (auto& [loaded, total] : reports) {
        // The total is known from the first report on, and the amount loaded may reach it but not
        // pass it.
        EXPECT_EQ(total, double(body.size()));
        EXPECT_LE(loaded, total);
    }
    // The last report has to cover the whole file, or a progress bar would stop short of its end.
    EXPECT_EQ(reports.back().first, double(body.size()));
}

TEST_F(AssetLibraryTest, OnlyDecodablePicturesAndSafeAddressesAreDownloaded) {
    rt::test::HttpTestServer server;
    server.route("/module.pack", 200, "WMPK not a picture");
    rt::Files::setApplicationDirectory(app_.path());
    std::ofstream(app_ / "local.png", std::ios::binary) << std::string(
        reinterpret_cast<const char*>(png(2, 3, 0xFFFFFFFF).data()), png(2, 3, 0xFFFFFFFF).size());
    // Four requests, of which only the last is good: the first gets bytes that are no picture, the
    // second uses the file scheme, and the third climbs out of the application directory.
    AssetLibrary::downloadImage("module", server.url("/module.pack"));
    AssetLibrary::downloadImage("file", "file:///etc/hostname");
    AssetLibrary::downloadImage("up", "../local.png");
    AssetLibrary::downloadImage("local", "local.png");
    // The end is logged although three of the four fail, so waiting for it can't hang on a bad
    // entry.
    ASSERT_TRUE(rt::test::pumpUntil([&] { return log_.contains("Done downloading!"); }));
    EXPECT_EQ(AssetLibrary::_data().count("module"), 0u);
    EXPECT_EQ(AssetLibrary::_data().count("file"), 0u);
    EXPECT_EQ(AssetLibrary::_data().count("up"), 0u);
    ASSERT_TRUE(AssetLibrary::getBitmap("local"));
    EXPECT_EQ(AssetLibrary::getBitmap("local")->height(), 3);
}

TEST_F(AssetLibraryTest, ProgressReportsBelowTheWholeOnly) {
    // Puts one download into the queue so that there is a whole to report on. The loop is not
    // turned in this case, so it stays outstanding.
    AssetLibrary::downloadImage("x", "never-there.png");
    engine::AssetDownloadPicture d("y", "y.png");
    // The rows share one download and one variable, so an ignored report shows the value before
    // it. 5 of 10 gives 0.5; 10 of 10 leaves that as it is, because the end is not reported here,
    // and so does a total of -1. A total of 0 must not lead to a division.
    struct Case {
        double loaded, total;
        const char* percent;
    } cases[] = {{10, 0, "0"}, {5, 10, "0.5"}, {10, 10, "0.5"}, {0, -1, "0.5"}};
    for (const Case& c : cases) {
        d.progress(c.loaded, c.total);
        EXPECT_EQ(GameState::getText("assetDownloadPercent"), c.percent)
            << c.loaded << "/" << c.total;
    }
    // One download of one: the whole queue's progress is its own.
    EXPECT_EQ(GameState::getText("externalAssetDownloadPercent"), "0.5");
}

TEST_F(AssetLibraryTest, ExternalListQueuesItsRowsFromItsBaseFolder) {
    rt::Files::setApplicationDirectory(app_.path());
    fs::create_directories(app_ / "lists/v2");
    const rt::Bytes p = png(1, 1, 0xFF00FF00), w = wav(10);
    std::ofstream(app_ / "lists/v2/pic.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(p.data()), std::streamsize(p.size()));
    std::ofstream(app_ / "lists/v2/snd.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(w.data()), std::streamsize(w.size()));
    // Passes the list's text in directly, as if it had just been fetched. The variable giving the
    // list's location stands last, yet both rows above it are loaded from its folder, so variables
    // must be applied before anything is queued.
    engine::InitPreloaderAssets::listArrived(R"(<assets>
        <sound name="s" source="snd.wav"/>
        <image name="p" source="pic.png"/>
        <gameVar varName="imageListLocation" varValue="lists/v2/assets.xml"/>
      </assets>)",
                                             "assets.xml");
    ASSERT_TRUE(rt::test::pumpUntil([&] { return log_.contains("Done downloading!"); }));
    // Pictures first, then sounds, each from the list's own folder.
    const auto& lines = log_.lines();
    // Finds the first log line containing the text, or the end if there is none. A picture line
    // that is missing therefore fails the comparison below.
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_LT(at("Queue: lists/v2/pic.png"), at("Queue: lists/v2/snd.wav"));
    EXPECT_TRUE(AssetLibrary::getBitmap("p"));
    EXPECT_TRUE(AssetLibrary::getSoundAsset("s"));
}

// The base is what stands before and including the last slash: "a/b/list.xml" gives "a/b/", and a
// bare file name gives nothing.
TEST_F(AssetLibraryTest, BaseFolderRule) {
    struct Case {
        const char* location;
        const char* base;
    } cases[] = {{nullptr, ""},
                 {"", ""},
                 {"assets.xml", ""},
                 {"a/b/list.xml", "a/b/"},
                 {"http://h/x/", "http://h/x/"}};
    for (const Case& c : cases) {
        if (c.location) GameState::setVar("imageListLocation", rt::Value(c.location));
        EXPECT_EQ(engine::InitPreloaderAssets::baseFolder(), c.base)
            << (c.location ? c.location : "unset");
    }
}

// Start-up waits for the progress to reach 1, so a list that brings no downloads must get there
// too, whether it is absent, empty, holds only variables or is broken.
TEST_F(AssetLibraryTest, EmptyOrFailedExternalListCountsAsComplete) {
    struct Case {
        const char* text;  // null: the list cannot be fetched
    } cases[] = {{nullptr},
                 {"<assets/>"},
                 {"<assets><gameVar varName='v' varValue='1'/></assets>"},
                 {"not xml <"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no list");
        // A fresh game for each row, with the external list switched on, since the result of the
        // last row would already read 1.
        reload(R"(<vtrGame><config><gameName name="wispmeadow"/>
            <useExternalAssets value="true" xmlPath="assets.xml"/></config><gameVars/></vtrGame>)");
        GameState::init();
        rt::Files::setApplicationDirectory(app_.path());
        // Removes the file of the row before, so that a row without text really finds no list.
        fs::remove(app_ / "assets.xml");
        if (c.text) std::ofstream(app_ / "assets.xml") << c.text;
        // Failure lines are judged row by row, so those of earlier rows must go.
        log_.clear();
        engine::InitPreloaderAssets init;
        // Read straight after the constructor: the list arrives on a later turn, so the progress
        // must still be 0.
        EXPECT_EQ(GameState::getText("externalAssetDownloadPercent"), "0");
        EXPECT_TRUE(GameState::getVar("gameUsesExternalAssets").toBool());
        ASSERT_TRUE(rt::test::pumpUntil(
            [] { return GameState::getText("externalAssetDownloadPercent") == "1"; }));
        // Only the absent and the malformed list are logged as failures. A well-formed list
        // without downloads is a normal outcome.
        EXPECT_EQ(log_.contains("Failed to load external XML"),
                  c.text == nullptr || std::string(c.text) == "not xml <");
    }
}

}  // namespace
