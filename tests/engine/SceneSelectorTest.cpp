// Scene selectors, their thumbnails and the scene viewer.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "MenuFixture.h"
#include "engine/core/AssetLibrary.h"
#include "engine/menu/HiddenObjectSceneSelectorItem.h"
#include "engine/menu/SceneSelectorItem.h"
#include "engine/menu/SceneViewItem.h"
#include "runtime/core/Log.h"
#include "runtime/render/Renderer.h"

using engine::AssetLibrary;
using engine::GameState;
using engine::HiddenObjectSceneSelectorItem;
using engine::SceneSelectorItem;
using engine::SceneThumb;
using engine::SceneViewItem;
using enginetest::MenuFixture;

namespace {

using Log = std::vector<std::string>;
// Colours are written as alpha, red, green, blue, all three opaque, to compare directly with
// getPixel32.
constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, BLACK = 0xFF000000;

class SceneSelectorTest : public MenuFixture {
protected:
    // The data list "images" over pictures of the fixture's table.
    void images(const std::vector<std::shared_ptr<rt::BitmapData>>& pictures) {
        // The position in the list is the scene's index: the first picture becomes "full/0", the
        // second "full/1". The list holds keys only, and the pictures are looked up in bitmaps_
        // when a menu is rendered, so call this before renderMenu.
        auto list = std::make_shared<rt::ValueList>();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            std::string key = "full/" + std::to_string(i);
            bitmaps_[key] = pictures[i];
            list->push_back(rt::Value(key));
        }
        AssetLibrary::registerDataArray("images", list);
    }
    // Ready-made thumbnails under the keys the hidden object selector looks for. With these
    // present it has no need to cut its own from the list "images".
    void readyThumbs(int n) {
        for (int i = 0; i < n; ++i)
            bitmaps_["images/thumbs/" + std::to_string(i) + ".jpg"] = picture(134, 155);
    }
    // Left half red, right half blue.
    static std::shared_ptr<rt::BitmapData> halves(int w, int h) {
        auto p = rt::BitmapData::create(w, h, false, RED);
        // For an odd width the blue half takes the extra column: 5 columns are 2 red and 3 blue.
        p->fillRect(rt::Rectangle(w / 2, 0, w - w / 2, h), BLUE);
        return p;
    }
};

TEST_F(SceneSelectorTest, GridOfThirtyThreeShowsTwentyEightInDefaultCells) {
    load(R"(<menu id="root"><item type="hoSceneSelector"/></menu>)");
    readyThumbs(33);
    GameState::setVar("totalScenes", 33.0);
    manager().renderMenu("root");
    auto selector = item<HiddenObjectSceneSelectorItem>(0);
    ASSERT_TRUE(selector);
    // This is 940 / 7: a width of 1000 less six gaps of 10, shared by seven columns. The height
    // agrees with 650 less three gaps, over four rows: 620 / 4 = 155.
    EXPECT_NEAR(selector->maxSceneWidth(), 134.2857, 1e-4);
    EXPECT_DOUBLE_EQ(selector->maxSceneHeight(), 155);
    ASSERT_EQ(selector->thumbs().size(), 33u);
    int shown = 0;
    // A thumbnail is shown when the selector is its parent. All 33 are built, but seven columns by
    // four rows have room for 28, so index 28 is the first without a parent.
    for (const auto& t : selector->thumbs()) shown += t->parent() == selector.get();
    EXPECT_EQ(shown, 28);
    EXPECT_EQ(selector->thumbs()[28]->parent(), nullptr);
    // Index 8 is row 1, column 1, at the cell's corner.
    const auto& eighth = selector->thumbs()[8];
    // With seven columns, 8 = 1 * 7 + 1. One cell and one gap of 10 lie before it each way, which
    // puts y at 155 + 10 = 165.
    EXPECT_NEAR(eighth->x(), 134.2857 + 10, 1e-4);
    EXPECT_DOUBLE_EQ(eighth->y(), 165);
    // A 134 x 155 picture in a 134.29 x 155 cell: held by its height.
    EXPECT_DOUBLE_EQ(eighth->scaleX(), 1);
}

TEST_F(SceneSelectorTest, CountsAndLocks) {
    struct Case {
        const char* name;
        rt::Value total;
        double reached;
        std::size_t built;
        int unlocked;  // thumbnails 0 .. unlocked-1 open, the rest locked
    };
    // The highest scene reached is itself open, so a value of 5 opens 0 to 5, six in all, and 0
    // still opens the first scene.
    const Case cases[] = {
        {"locks at 0", 33.0, 0, 33, 1},
        {"locks at 5", 33.0, 5, 33, 6},
        {"no scenes", 0.0, 0, 0, 0},
        {"before the play element exists", rt::Value(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        load(R"(<menu id="root"><item type="hoSceneSelector"/></menu>)");
        readyThumbs(33);
        // An empty Value means this case sets no total at all, which must build no thumbnails,
        // just as a total of zero does.
        if (!c.total.isNone()) GameState::setVar("totalScenes", c.total);
        GameState::setVar("highestSceneReached", c.reached);
        manager().renderMenu("root");
        auto selector = item<HiddenObjectSceneSelectorItem>(0);
        // An assertion, not an expectation, because the loop below indexes up to c.built.
        ASSERT_EQ(selector->thumbs().size(), c.built) << c.name;
        for (std::size_t i = 0; i < c.built; ++i) {
            const auto& t = selector->thumbs()[i];
            const bool open = int(i) < c.unlocked;
            EXPECT_EQ(t->locked(), !open) << c.name << " " << i;
            EXPECT_EQ(t->isActive(), open) << c.name << " " << i;
            EXPECT_EQ(t->buttonMode(), open) << c.name << " " << i;
            // The overlay carries the dark cover of a locked thumbnail. An open one has nothing
            // drawn there until the pointer is over it.
            EXPECT_EQ(t->overlay()->graphics().empty(), open) << c.name << " " << i;
            EXPECT_FALSE(t->padlock()) << "the cover alone where no padlock picture is";
        }
    }
}

TEST_F(SceneSelectorTest, TapsStartOpenScenesOnlyAndHoverLightsThem) {
    load(R"(<menu id="root"><item type="hoSceneSelector" x="0" y="0"/></menu>)");
    readyThumbs(3);
    GameState::setVar("totalScenes", 3.0);
    GameState::setVar("highestSceneReached", 1.0);
    // Any value other than 25 would do here: the tap on an open scene is expected to change it to
    // 25, and the start value makes that visible.
    GameState::setVar("mouseEmulatedMoveAmount", "60");
    watch({"setScene"});
    manager().renderMenu("root");
    auto selector = item<HiddenObjectSceneSelectorItem>(0);
    // These are references into the selector's own list, so they hold only while the menu stays
    // rendered.
    const auto& second = selector->thumbs()[1];
    const auto& third = selector->thumbs()[2];

    // The selector sits at the origin, so y = 20 is in the top row, and 20 past the thumbnail's
    // own x is well inside its cell.
    stage_->pointer(rt::Stage::Pointer::Move, second->x() + 20, 20);
    EXPECT_TRUE(second->hovered());
    EXPECT_FALSE(second->overlay()->graphics().empty());
    stage_->tap(second->x() + 20, 20);
    EXPECT_EQ(log_, (Log{"setScene,1"}));
    EXPECT_EQ(GameState::getText("mouseEmulatedMoveAmount"), "25");
    // The three thumbnails fill part of one row 155 high, so (500, 500) is off them all and must
    // take the highlight away again.
    stage_->pointer(rt::Stage::Pointer::Move, 500, 500);
    EXPECT_FALSE(second->hovered());
    EXPECT_TRUE(second->overlay()->graphics().empty());

    // A locked one neither lights up nor starts anything.
    log_.clear();
    stage_->tap(third->x() + 20, 20);
    // mouseIn is called directly so that the lock itself is tested, not only whether the stage
    // delivers the event.
    third->mouseIn();
    EXPECT_FALSE(third->hovered());
    EXPECT_FALSE(third->registerClick(0, 0));
    EXPECT_TRUE(log_.empty());
}

TEST_F(SceneSelectorTest, GeneratedThumbnailCropsTheFittedPicture) {
    struct Case {
        const char* offset;  // the cropOffset element, if any
        // colours at columns 10, 70 and 130 of the 134 x 201 cut-out
        std::uint32_t left, middle, right;
    };
    // The fitted picture is 268 x 201, red up to column 134, blue after.
    const Case cases[] = {
        {"", RED, BLUE, BLUE},                                        // x = 67
        {R"(<cropOffset id="0" percent="0.5"/>)", BLUE, BLUE, BLUE},  // x = 134
        {R"(<cropOffset id="0" percent="1"/>)", BLUE, BLACK,
         BLACK},  // x = 201, 67 columns past the edge
        {R"(<cropOffset id="0"/>)", RED, BLUE, BLUE},
    };
    // The fitted picture is twice as wide as the cut-out, so the centre starts at (268 - 134) / 2
    // = 67, and percent adds that share of 134. Column 10 then reads 77, which is red, and column
    // 70 reads 137, which is blue. With percent 1 the cut starts at 201: column 10 reads 211,
    // still blue, while column 70 reads 271, beyond the picture, and stays black.
    for (const auto& c : cases) {
        load(std::string(R"(<menu id="root"><item type="sceneSelector">)") + c.offset +
             "</item></menu>");
        // No totalScenes is set: the plain selector makes one thumbnail for each entry of this
        // list, here a single one.
        images({halves(1200, 900)});
        manager().renderMenu("root");
        auto selector = item<SceneSelectorItem>(0);
        ASSERT_EQ(selector->thumbs().size(), 1u) << c.offset;
        auto thumb = selector->thumbs()[0]->picture();
        ASSERT_TRUE(thumb) << c.offset;
        EXPECT_EQ(thumb->width(), 134) << c.offset;
        EXPECT_EQ(thumb->height(), 201) << c.offset;
        EXPECT_EQ(thumb->getPixel32(10, 100), c.left) << c.offset;
        EXPECT_EQ(thumb->getPixel32(70, 100), c.middle) << c.offset;
        EXPECT_EQ(thumb->getPixel32(130, 100), c.right) << c.offset;
        // Kept under its own key; the first render's picture stays.
        EXPECT_EQ(AssetLibrary::getBitmap("sceneThumb0"), thumb) << c.offset;
    }
}

TEST_F(SceneSelectorTest, ThumbnailRulesOtherThanTheCentreHalf) {
    struct Case {
        const char* name;
        const char* type;
        const char* attrs;
        const char* body;
        int width, height;
        std::uint32_t at10;  // colour at (10, 10)
    };
    // The expected sizes and colours follow from the 1200 x 900 picture, red below column 600. The
    // thumb area starts at column 700 and is blue, unscaled at 300 x 200. The portrait strip of
    // 300 x 900 is fitted to a height of 310, which makes it 300 * 310 / 900 = 103 wide. With
    // percent 0.5 the strip moves right, and the sampled column then falls in the blue half.
    const Case cases[] = {
        // The thumb area at full size, from the full picture.
        {"thumb area", "sceneSelector", "", "", 300, 200, BLUE},
        {"full image", "sceneSelector", R"(useFullImage="true")", "", 268, 201, RED},
        // A quarter of the width from x = 300 (columns 300..600, red), 300 x 900 fitted.
        {"portrait strip", "sceneSelector", R"(useFullImage="true")",
         R"(<cropOffset id="0" mode="portrait"/>)", 103, 310, RED},
        {"ho whole picture", "hoSceneSelector", "", "", 268, 201, RED},
        {"ho portrait strip moved", "hoSceneSelector", "",
         R"(<cropOffset id="0" mode="portrait" percent="0.5"/>)", 103, 310, BLUE},
    };
    for (const auto& c : cases) {
        // The imageSet stands beside the menu in the document, not inside the item, so it cannot
        // go into the case's body and is added by name.
        const std::string area =
            std::string(c.name) == "thumb area"
                ? R"(<imageSet><thumbArea x="700" y="100" width="300" height="200"/></imageSet>)"
                : "";
        load(std::string("<menu id=\"root\"><item type=\"") + c.type + "\" " + c.attrs + ">" +
             c.body + "</item></menu>" + area);
        images({halves(1200, 900)});
        // Needed by the hidden object selector, which counts its scenes from this variable.
        GameState::setVar("totalScenes", 1.0);
        // The capture has to exist before renderMenu, since the message is logged while the
        // thumbnails are being made.
        rt::LogCapture log;
        manager().renderMenu("root");
        // Fetched as the plain selector type, so the same line serves both kinds of menu item.
        auto thumb = item<SceneSelectorItem>(0)->thumbs()[0]->picture();
        ASSERT_TRUE(thumb) << c.name;
        EXPECT_EQ(thumb->width(), c.width) << c.name;
        EXPECT_EQ(thumb->height(), c.height) << c.name;
        EXPECT_EQ(thumb->getPixel32(10, 10), c.at10) << c.name;
        // The message must appear in the thumb area case and in no other. The 300 at its end is
        // the area's width.
        EXPECT_EQ(log.contains("THERE IS A THUMB AREA!!!300"), area.size() > 0) << c.name;
    }
}

TEST_F(SceneSelectorTest, MissingPicturesShowEmptyThumbnails) {
    load(R"(<menu id="root"><item type="hoSceneSelector"/></menu>)");
    GameState::setVar("totalScenes", 2.0);
    manager().renderMenu("root");
    auto selector = item<HiddenObjectSceneSelectorItem>(0);
    // The count comes from totalScenes alone, so scenes without a picture still get their places
    // in the grid.
    ASSERT_EQ(selector->thumbs().size(), 2u);
    EXPECT_EQ(selector->thumbs()[0]->picture(), nullptr);
    // A failed thumbnail leaves nothing registered under its key.
    EXPECT_FALSE(AssetLibrary::getBitmap("sceneThumb0"));
}

TEST_F(SceneSelectorTest, SmallPictureScalesUpToTheCell) {
    load(R"(<menu id="root"><item type="hoSceneSelector" width="1000" height="650"/></menu>)");
    bitmaps_["images/thumbs/0.jpg"] = picture(67, 50);
    GameState::setVar("totalScenes", 1.0);
    manager().renderMenu("root");
    const auto& thumb = item<HiddenObjectSceneSelectorItem>(0)->thumbs()[0];
    // A 67 x 50 picture could grow about 2.004 times to fill the cell's width and 3.1 times to
    // fill its height. The smaller factor is used, so the proportions stay and the width alone
    // fills the cell.
    EXPECT_NEAR(thumb->scaleX(), (940.0 / 7) / 67, 1e-9);
    EXPECT_NEAR(thumb->width(), 940.0 / 7, 1e-9);
}

TEST_F(SceneSelectorTest, DisposeStopsEveryThumbnail) {
    load(R"(<menu id="root"><item type="hoSceneSelector"/></menu><menu id="other"/>)",
         R"(<mouseEmulation enabled="true"/>)");
    readyThumbs(2);
    GameState::setVar("totalScenes", 2.0);
    watch({"setScene"});
    manager().renderMenu("other");
    manager().renderMenu("root");
    auto selector = item<HiddenObjectSceneSelectorItem>(0);
    // A copy of the list, not a reference: it keeps the thumbnails alive once the selector has
    // emptied its own, so that a late click can still be tried on one.
    auto thumbs = selector->thumbs();
    manager().renderMenu("other");
    EXPECT_TRUE(selector->thumbs().empty());
    EXPECT_TRUE(selector->disposed());
    // A thumbnail that outlives its menu must refuse the click, or a stale one could still start a
    // scene.
    EXPECT_FALSE(thumbs[0]->registerClick(1, 1));
    EXPECT_TRUE(log_.empty());
}

TEST_F(SceneSelectorTest, ViewerFitsItsPictureAndFollowsItsIndex) {
    // Four viewers: one that follows the variable, one that reads it once because of skipUpdate,
    // one that leaves its picture at natural size, and one whose index 7 lies beyond the two
    // pictures.
    load(R"(<menu id="root">
        <item type="sceneViewer" id="{shown}" width="400" height="300"/>
        <item type="sceneViewer" id="{shown}" width="400" height="300" skipUpdate="true"/>
        <item type="sceneViewer" id="1" contrainImageWithinBounds="false"/>
        <item type="sceneViewer" id="7"/>
      </menu>)");
    images({picture(800, 400), picture(100, 300)});
    // Set before rendering, as the id {shown} takes its first value from it.
    GameState::setVar("shown", 0.0);
    manager().renderMenu("root");
    auto follows = item<SceneViewItem>(0);
    auto fixed = item<SceneViewItem>(1);
    ASSERT_TRUE(follows->bitmapData());
    EXPECT_EQ(follows->bitmapData()->width(), 800);
    // 800 x 400 in 400 x 300: half size, centred up and down.
    EXPECT_DOUBLE_EQ(follows->pictureLayer()->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(follows->pictureLayer()->x(), 0);
    // At half size the picture is 400 x 200, which fills the width and leaves (300 - 200) / 2 = 50
    // above it.
    EXPECT_DOUBLE_EQ(follows->pictureLayer()->y(), 50);
    auto unfitted = item<SceneViewItem>(2);
    EXPECT_EQ(unfitted->bitmapData()->width(), 100);
    EXPECT_DOUBLE_EQ(unfitted->pictureLayer()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(unfitted->pictureLayer()->x(), 0);
    // Out of range: nothing shown.
    EXPECT_EQ(item<SceneViewItem>(3)->bitmapData(), nullptr);
    EXPECT_TRUE(item<SceneViewItem>(3)->pictureLayer()->graphics().empty());

    GameState::setVar("shown", 1.0);
    // The new index is picked up by the frame loop, so a frame has to pass before the viewer is
    // looked at again.
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(follows->shownIndex(), 1);
    EXPECT_EQ(follows->bitmapData()->width(), 100);
    // 100 x 300 in 400 x 300: full height, centred across.
    EXPECT_DOUBLE_EQ(follows->pictureLayer()->scaleX(), 1);
    // The height limits the scale to 300 / 300 = 1, which leaves (400 - 100) / 2 = 150 on either
    // side.
    EXPECT_DOUBLE_EQ(follows->pictureLayer()->x(), 150);
    // With skipUpdate the viewer keeps the index it had when rendered, and its picture with it.
    EXPECT_EQ(fixed->shownIndex(), 0);
    EXPECT_EQ(fixed->bitmapData()->width(), 800);
}

}  // namespace

namespace {

// The shipped scene-select menu over the menu pack's thumbnails, drawn on
// a headless stage: reached scenes open, the rest under the dark cover;
// a tap on an open one asks for its scene in the story play.
class SceneSelectMenuTest : public MenuFixture {};

TEST_F(SceneSelectMenuTest, ShowsOpenAndLockedThumbnailsAndATapAsksForTheScene) {
    engine::Context::reset();
    engine::DataXML::setPath(WM_GAME_DOCUMENT);
    ASSERT_TRUE(engine::DataXML::ok()) << engine::DataXML::error();
    GameState::init();
    // Menu pictures now come from the asset library, where the pack's own end up, and not from the
    // fixture's table. The other two sources are left empty.
    engine::MenuAssets::setSource(
        {[](const std::string& key) { return AssetLibrary::getBitmap(key); }, nullptr, nullptr});
    // Two flags, because a failed load also has to end the wait: done stops the loop, and
    // packLoaded tells how it went. The loop gives up after 500 turns if the callback never comes.
    bool done = false, packLoaded = false;
    AssetLibrary::loadAssetPack("menuEmbed.pack", [&](bool ok) {
        done = true;
        packLoaded = ok;
    });
    for (int i = 0; i < 500 && !done; ++i) rt::Loop::instance().turn();
    ASSERT_TRUE(packLoaded) << "the menu pack is built into the content folder";

    GameState::setVar("totalScenes", 33.0);
    GameState::setVar("highestSceneReached", 4.0);
    watch({"setScene"});
    manager().renderMenu("sceneSelect");
    // Rendering the menu sets the mode, and that is what decides which play a tapped scene opens
    // in.
    EXPECT_EQ(GameState::getText("currentMode"), "interface_story");
    auto selector = item<HiddenObjectSceneSelectorItem>(2);
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->thumbs().size(), 33u);
    // The panel of the menu's picture, inside its gold rim.
    const rt::Rectangle panel(28, 126, 544, 768);
    int shown = 0;
    for (const auto& t : selector->thumbs()) {
        ASSERT_TRUE(t->picture()) << "ready thumbnail " << t->index();
        EXPECT_EQ(t->picture()->width(), 134);
        EXPECT_EQ(t->picture()->height(), 155);
        shown += t->parent() == selector.get();
        auto b = t->getBounds(stage_.get());
        // The intersection equals the thumbnail's own bounds only if they lie wholly inside the
        // panel, here x from 28 to 572 and y from 126 to 894.
        EXPECT_EQ(panel.intersection(b), b) << "thumbnail " << t->index() << " leaves the panel";
        // The pack has a padlock picture, so each locked thumbnail carries one and an open one
        // does not.
        EXPECT_EQ(t->padlock() != nullptr, t->locked()) << t->index();
    }
    EXPECT_EQ(shown, 33) << "the grid holds every level";
    // A heading above the grid, and each level's number on its cell.
    pugi::xml_node menuNode = engine::DataXML::xml().child("vtrGame").find_child_by_attribute(
        "menu", "id", "sceneSelect");
    EXPECT_TRUE(menuNode.find_child_by_attribute("item", "text", "Choose a Scene"));
    for (const auto& t : selector->thumbs()) {
        // Labels count from 1 and thumbnails from 0, so index 32 is looked up as "33".
        std::string number = rt::numberToText(t->index() + 1);
        pugi::xml_node label = menuNode.find_child_by_attribute("item", "text", number.c_str());
        ASSERT_TRUE(label) << number;
        auto b = t->getBounds(stage_.get());
        // One pixel in from the label's corner, so that a label placed exactly on the cell's edge
        // still counts as inside.
        EXPECT_TRUE(
            b.contains(label.attribute("x").as_double() + 1, label.attribute("y").as_double() + 1))
            << "level " << number << " is labelled on its own cell";
    }

    auto frame = rt::BitmapData::create(600, 1024, true, 0);
    rt::Renderer::renderStage(*stage_, *frame);
    const auto shot = std::filesystem::temp_directory_path() / "wispmeadow-sceneSelect.png";
    // The picture stays in the temporary folder and its path is printed, so that the drawn menu
    // can be looked at after the run.
    EXPECT_TRUE(frame->savePng(shot.string()));
    std::cout << "scene select: " << shot << "\n";
    // An open thumbnail shows its picture; a locked one is all but black
    // round the padlock at its centre.
    auto brightness = [&](const SceneThumb& t, double fx, double fy) {
        // fx and fy are fractions of the thumbnail's bounds on the stage. The result is the sum of
        // the three colour channels, 0 to 765, so a limit of 60 is an average of 20 a channel.
        auto b = t.getBounds(stage_.get());
        std::uint32_t p = frame->getPixel(int(b.x + b.width * fx), int(b.y + b.height * fy));
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    };
    // Index 4 equals the highest scene reached, so it is the last open one.
    EXPECT_GT(brightness(*selector->thumbs()[4], 0.5, 0.15), 60u);
    // The first locked thumbnail and the last one in the grid.
    for (std::size_t locked : {5u, 32u}) {
        // Near the top edge, clear of the padlock, so only the covered picture is measured. The
        // next point lies left of the centre, on the padlock itself.
        EXPECT_LT(brightness(*selector->thumbs()[locked], 0.5, 0.12), 40u) << locked;
        EXPECT_GT(brightness(*selector->thumbs()[locked], 0.35, 0.56), 300u)
            << "padlock " << locked;
    }

    auto tapAt = [&](int i) {
        auto b = selector->thumbs()[std::size_t(i)]->getBounds(stage_.get());
        stage_->tap(b.x + b.width / 2, b.y + b.height / 2);
    };
    tapAt(20);
    EXPECT_TRUE(log_.empty()) << "locked";
    tapAt(3);
    // The whole log is compared: the locked tap left nothing in it, and the action carries the
    // index 3, not the label 4.
    EXPECT_EQ(log_, (Log{"setScene,3"}));
}

}  // namespace

#ifdef WM_GAMERUNNER
namespace {

// The standalone runner, headless, on a new save: "Scenes" on the mode
// choice shows the grid with the first scene open and the rest locked; a tap
// on a locked one does nothing, one on the open one starts its level in the story play.
TEST(SceneSelectRunTest, HeadlessTapOnAnOpenThumbnailStartsItsLevel) {
    // The process id keeps runs at the same time out of each other's folder. A folder left under
    // the same name is removed first, since an old save in it could have more scenes open.
    auto home =
        std::filesystem::temp_directory_path() / ("sceneselect-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    auto script = home / "select.script";
    auto grid = home / "grid.png", level = home / "level.png";
    // The grid sits at (36, 196): six columns of 83 x 96 thumbnails with gaps of 6.
    // "Play" on the title screen, then "Scenes" on the mode choice; a tap on
    // the locked second scene, then on the open first one.
    std::ofstream(script) << "at 3000 tap 307 705\n"
                          << "at 3500 tap 395 735\n"
                          << "at 4500 screenshot " << grid.string() << "\n"
                          << "at 4600 tap 166 244\n"
                          << "at 4700 tap 77 244\n"
                          << "at 10000 screenshot " << level.string() << "\n"
                          << "at 10100 quit\n";
    // The script is already complete on disk, as the temporary stream closed at the end of its
    // statement. XDG_DATA_HOME gives the runner an empty save folder, the dummy driver spares it a
    // sound device, and 2>&1 brings its error output into the text shown with a failure.
    std::string cmd = "XDG_DATA_HOME='" + home.string() + "' SDL_AUDIODRIVER=dummy '" +
                      WM_GAMERUNNER + "' --headless --script '" + script.string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // The output is read to its end before pclose, so the runner cannot stall on a full pipe while
    // this test waits for it.
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns the runner's exit status, so 0 means that it got through the script and quit
    // normally.
    EXPECT_EQ(::pclose(p), 0) << out;

    // The mean of all three channels, 0 to 255, over every fourth pixel each way. The right and
    // bottom edges are left out, and the rectangle must not be empty, or n would be zero.
    auto brightness = [](const rt::BitmapData& pic, int x0, int y0, int x1, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = x0; x < x1; x += 4, ++n) {
                std::uint32_t c = pic.getPixel(x, y);
                sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
            }
        return sum / (3.0 * n);
    };
    auto shot = rt::BitmapData::loadFile(grid.string());
    ASSERT_TRUE(shot) << out;
    EXPECT_GT(brightness(*shot, 40, 200, 115, 270), 60) << "scene 0 open";
    // Above each locked cell's padlock: the dark cover.
    for (int column = 1; column < 6; ++column) {
        // One column is 83 plus a gap of 6, so column 1 starts at 36 + 89 = 125 and column 5 at
        // 481. The tap at x = 166 was in the middle of column 1.
        int x = 36 + column * 89;
        EXPECT_LT(brightness(*shot, x + 6, 199, x + 77, 216), 25)
            << "scene " << column << " locked";
    }
    // Scene 6 begins the second row, whose top is 196 + 96 + 6 = 298. The strip is the same as
    // above, 3 pixels below the cell's top.
    EXPECT_LT(brightness(*shot, 42, 301, 113, 318), 25) << "scene 6 locked";

    // The level of scene 0: a scene over the play area and names in the list.
    auto play = rt::BitmapData::loadFile(level.string());
    ASSERT_TRUE(play) << out;
    EXPECT_GT(brightness(*play, 0, 50, 600, 800), 60);
    int dark = 0;
    // Every pixel is visited here, not every fourth, because the strokes of the letters are thin.
    // A pixel is dark when all three channels are below 0x70, which is 112.
    for (int y = 842; y < 889; ++y)
        for (int x = 34; x < 206; ++x) {
            std::uint32_t c = play->getPixel(x, y);
            dark += ((c >> 16) & 0xFF) < 0x70 && ((c >> 8) & 0xFF) < 0x70 && (c & 0xFF) < 0x70;
        }
    EXPECT_GT(dark, 30) << "the first name of the find list";
    // Together with the count above this tells writing from a dark picture: some pixels are dark,
    // yet the area as a whole is light.
    EXPECT_GT(brightness(*play, 34, 842, 206, 889), 120) << "on the list's light ground";
    // Reached only if no assertion ended the test early; after such an end the script and the
    // screenshots are still there to look at.
    std::filesystem::remove_all(home);
}

}  // namespace
#endif
