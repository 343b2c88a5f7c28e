// The game's own packs, their pictures decoded when first drawn: the same
// frames as pictures decoded at load, and identical pictures decoded once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "PlayFixture.h"
#include "engine/GameManager.h"
#include "engine/core/ActionManager.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "engine/hiddenObject/HiddenObjectInterface.h"
#include "runtime/core/Log.h"
#include "runtime/display/PictureSource.h"
#include "runtime/module/Pack.h"
#include "runtime/render/RenderBackend.h"

using engine::ActionManager;
using engine::AssetLibrary;
using engine::GameState;

namespace {

namespace fs = std::filesystem;

// The argument is the pack's bare name: "0" gives wispmeadow/0.pack under the application
// directory.
fs::path packFile(const std::string& name) {
    return rt::Files::applicationDirectory() / "wispmeadow" / (name + ".pack");
}

class ScenePicturesTest : public enginetest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // GTEST_SKIP returns from SetUp at once, so the document is not loaded and the test body
        // does not run. TearDown still runs after a skip and has to cope with members that were
        // never filled.
        if (!fs::exists(packFile("0")) || !fs::exists(packFile("menuEmbed")))
            GTEST_SKIP() << "the game's packs are not built";
        shippedDocument();
    }
    void TearDown() override {
        // The play and the menus leave the stage before their owners are dropped, and both go
        // before the fixture takes down what they stand on.
        if (stage_) stage_->removeChildren();
        game_.reset();
        manager_.reset();
        PlayFixture::TearDown();
    }
    // True means only that loading came to an end: the callback's own result is ignored, so a test
    // notices a failed load by the pictures it then misses.
    bool load(const std::string& pack) {
        bool done = false;
        AssetLibrary::loadAssetPack(pack + AssetLibrary::PACK_EXTENSION,
                                    [&](bool) { done = true; });
        return pumpUntil([&] { return done; });
    }
    // Each picture of the pack decoded now, under its key: the pack's own
    // deferred ones then come second and are refused.
    static void registerDecoded(const std::string& pack) {
        std::ifstream in(packFile(pack), std::ios::binary);
        rt::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        auto parsed = rt::Pack::parse(bytes);
        // ASSERT_TRUE needs a function that returns void and leaves only this helper, so the
        // calling test goes on after a bad pack.
        ASSERT_TRUE(parsed);
        for (const auto& e : parsed->entries())
            if (e.kind == rt::AssetKind::Bitmap)
                AssetLibrary::registerBitmap(
                    e.key, rt::BitmapData::decode(e.bytes.data(), e.bytes.size(), e.key));
    }
    // The first level on the stage, its entrance over; the frame as drawn
    // by parts through the window's path.
    std::vector<std::uint32_t> firstLevel(bool decodedAtLoad) {
        rt::LogCapture quiet;
        // This has to come before load(): the first picture registered under a key is the one
        // kept, so afterwards the decoded ones would be the ones refused.
        if (decodedAtLoad) {
            registerDecoded("menuEmbed");
            registerDecoded("0");
        }
        EXPECT_TRUE(load("menuEmbed"));
        manager_ = engine::GameManager::create();
        stage_->addChild(manager_);
        game_ = engine::HiddenObjectGame::create();
        stage_->addChild(game_);
        rt::HeadlessBackend backend;
        backend.setCheck(true);
        backend.present(*stage_);
        ActionManager::doAction("newGame;showSceneNum,0,interface_story");
        // At most 200 frames, about 6.7 seconds of play time. Running out is no failure here; the
        // checks on the menu name and acceptTaps below report it. hoInterface is tested first
        // because it may still be null in the early frames.
        for (int i = 0; i < 200 && !(GameState::getText("loadingNextLevel") == "false" &&
                                     game_->hoInterface && game_->hoInterface->acceptTaps);
             ++i) {
            step(1000.0 / 30, 1000.0 / 30);
            backend.present(*stage_);
        }
        // Another 90 frames, three seconds, let the entrance finish. Each one is presented, so the
        // last frame is built up over the same number of steps in both runs.
        for (int i = 0; i < 90; ++i) {
            step(1000.0 / 30, 1000.0 / 30);
            backend.present(*stage_);
        }
        EXPECT_EQ(backend.checkFailures(), 0);
        EXPECT_EQ(GameState::getText("currentMenuName"), "interface_story");
        EXPECT_TRUE(game_->hoInterface && game_->hoInterface->acceptTaps);
        std::vector<std::uint32_t> out;
        const auto& f = *backend.frame();
        // The pixels are copied because the backend that holds the frame is local and ends with
        // this function.
        out.assign(f.pixels(), f.pixels() + std::size_t(f.width()) * std::size_t(f.height()));
        return out;
    }

    std::shared_ptr<engine::GameManager> manager_;
    engine::HiddenObjectGamePtr game_;
};

TEST_F(ScenePicturesTest, ALevelDrawnWithPicturesDecodedWhenFirstDrawnIsTheSameAsDecodedAtLoad) {
    const auto eager = firstLevel(true);
    ASSERT_FALSE(eager.empty());
    // Shows that the picture registered by hand won over the pack's deferred one. Without this the
    // two runs could compare the same thing.
    EXPECT_FALSE(AssetLibrary::getBitmap("images/menu/win.jpg")->isDeferred());
    // The same run again, afresh, with the packs' own pictures.
    TearDown();
    // The framework calls TearDown once more after the body, and that call pairs with this SetUp.
    SetUp();
    const auto lazy = firstLevel(false);
    ASSERT_EQ(lazy.size(), eager.size());
    std::size_t differ = 0, first = 0;
    // differ goes up only on a mismatch, and the first one leaves its index in first. With rows of
    // 600 pixels, index 1205 is reported as (5, 2).
    for (std::size_t i = 0; i < lazy.size(); ++i)
        if (lazy[i] != eager[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at (" << first % 600 << ", " << first / 600 << ")";
    // Drawing and reading took none of the packs' pictures off its source.
    std::vector<std::string> written;
    std::size_t pictures = 0;
    // get_if passes over assets that are not bitmaps, and the second test passes over empty
    // pointers.
    for (const auto& [key, asset] : AssetLibrary::_data())
        if (auto* b = std::get_if<std::shared_ptr<rt::BitmapData>>(&asset); b && *b) {
            ++pictures;
            if (!(*b)->isDeferred()) written.push_back(key);
        }
    EXPECT_GT(pictures, 80u) << "the menu pack's and the scene's";
    EXPECT_EQ(written, std::vector<std::string>{});
    // Pictures nobody drew or read are still in their files.
    auto win = AssetLibrary::getBitmap("images/menu/win.jpg");
    ASSERT_TRUE(win);
    // Deferred and decoded are separate states: a drawn picture has been decoded and yet stays
    // deferred, while this one was never decoded at all.
    EXPECT_TRUE(win->isDeferred());
    EXPECT_FALSE(win->isDecoded());
}

// The duplicates of the shipped packs: each decoded once, whatever the key.
TEST_F(ScenePicturesTest, IdenticalPicturesOfThePacksAreDecodedOnce) {
    rt::LogCapture quiet;
    ASSERT_TRUE(load("menuEmbed"));
    // The counter covers everything decoded so far, so only the difference from here belongs to
    // the thumbnails.
    const std::size_t before = rt::PictureSource::decodedBytes();
    std::size_t pictures = 0;
    std::set<std::pair<int, int>> sizes;
    for (int i = 0; i < 33; ++i) {
        auto thumb = AssetLibrary::getBitmap("images/thumbs/" + std::to_string(i) + ".jpg");
        ASSERT_TRUE(thumb) << i;
        thumb->decodeNow();
        sizes.insert({thumb->width(), thumb->height()});
        pictures += std::size_t(thumb->width()) * std::size_t(thumb->height()) * 4;
    }
    // One common size makes pictures / 33 below the exact byte count of one thumbnail.
    ASSERT_EQ(sizes.size(), 1u) << "thumbnails of one size";
    const std::size_t decoded = rt::PictureSource::decodedBytes() - before;
    // For thumbnails of 134 by 155 at 4 bytes a pixel, one takes 83080 bytes, so 15 distinct
    // pictures take 1246200 where 33 would take 2741640.
    EXPECT_EQ(decoded, pictures / 33 * 15) << "33 thumbnails from 15 pictures";
    for (auto [a, b] : {std::pair{"images/menu/win.jpg", "images/menu/lose.jpg"},
                        {"images/menu/sceneSelect.jpg", "images/menu/selectFindStyle.jpg"}}) {
        SCOPED_TRACE(a);
        auto one = AssetLibrary::getBitmap(a), two = AssetLibrary::getBitmap(b);
        ASSERT_TRUE(one && two);
        // The keys lead to two separate bitmap objects, although decoding one of them decodes the
        // other as well.
        EXPECT_NE(one, two);
        one->decodeNow();
        EXPECT_TRUE(two->isDecoded());
        // A game that changes one leaves the other as it was.
        const std::uint32_t was = two->getPixel32(10, 10);
        // Inverting the colour bits and forcing full alpha always gives another colour: 0xFF102030
        // becomes 0xFFEFDFCF.
        one->setPixel32(10, 10, ~was | 0xFF000000);
        EXPECT_EQ(two->getPixel32(10, 10), was);
        EXPECT_NE(one->getPixel32(10, 10), was);
    }
}

}  // namespace
