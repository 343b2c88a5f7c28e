#include <memory>

#include "host/pocketchange/PocketChange.h"
#include "host/pocketchange/PocketChangeOverlay.h"
#include "host/pocketchange/PocketChangeService.h"
#include "host/rewards/GiftizOverlay.h"
#include "host/rewards/GrambleOverlay.h"
#include "host/rewards/LocalScreens.h"
#include "host/rewards/ShowPocketChangeRewards.h"
#include "host/rewards/ShowPocketChangeShop.h"
#include "runtime/display/BitmapData.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "runtime/module/Pack.h"
#include "tests/host/FakeGameNetworks.h"
#include "tests/host/FakeGiftizSdk.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

class RewardOverlaysTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        VTGameWrapper::setDebugEnabled(true);
        PocketChange::reset();
        rt::ExtensionRegistry::clear();
        stage = rt::Stage::create(600, 1024);
    }
    void TearDown() override {
        PocketChange::reset();
        rt::ExtensionRegistry::clear();
        HostFixture::TearDown();
    }
    // A small picture packaged under the application folder.
    void picture(const std::string& path, std::uint32_t color = 0xFF336699) {
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(rt::BitmapData::create(20, 10, true, color)->encodePng(png));
        std::filesystem::create_directories((appDir / path).parent_path());
        appDir.write(path, std::string(png.begin(), png.end()));
    }
    std::string shownPicture(const PictureLoader& loader) {
        return loader.content() ? loader.path() : std::string("(none)");
    }
    rt::StagePtr stage;
};

TEST_F(RewardOverlaysTest, GiftizFollowsTheButtonStateOfItsSdk) {
    for (const char* p :
         {GiftizOverlay::LOGO, GiftizOverlay::LOGO_BADGE, GiftizOverlay::LOGO_WARNING})
        picture(p);
    auto sdk = std::make_shared<test::FakeGiftizSdk>();
    sdk->status = "ButtonInvisible";
    GiftizOverlay giftiz(sdk);
    giftiz.createOverlay(stage);
    EXPECT_EQ(sdk->calls(), (test::Journal{"giftizSdk.resume"}));
    auto button = giftiz.button();
    EXPECT_EQ(button->x(), 10);
    EXPECT_EQ(button->y(), 5);

    // Invisible at show: on the stage, not seen.
    rt::LogCapture log;
    giftiz.show();
    EXPECT_EQ(button->parent(), stage.get());
    EXPECT_FALSE(button->visible());
    EXPECT_TRUE(log.contains("[DEBUG] Giftiz Button State:ButtonInvisible"));
    EXPECT_TRUE(log.contains("[DEBUG] Adding to stage"));

    struct Step {
        const char* status;
        const char* picture;
    } steps[] = {
        {"ButtonBadge", GiftizOverlay::LOGO_BADGE},
        {"ButtonWarning", GiftizOverlay::LOGO_WARNING},
        {"SomethingNew", GiftizOverlay::LOGO_WARNING},  // keeps its picture, seen
        {"ButtonNaked", GiftizOverlay::LOGO},
    };
    for (const auto& s : steps) {
        sdk->update(s.status);
        pumpTurns(3);
        EXPECT_TRUE(button->visible()) << s.status;
        EXPECT_EQ(shownPicture(*button), s.picture) << s.status;
    }
    // Off the stage the state is followed all the same.
    giftiz.hide();
    EXPECT_EQ(button->parent(), nullptr);
    giftiz.hide();  // not there: nothing
    sdk->update("ButtonInvisible");
    pumpTurns(3);
    EXPECT_FALSE(button->visible());
}

TEST_F(RewardOverlaysTest, TwoShowsLeaveOneButtonOnTopAndTapsReachTheSdk) {
    auto sdk = std::make_shared<test::FakeGiftizSdk>();
    GiftizOverlay giftiz(sdk);
    giftiz.createOverlay(stage);
    giftiz.show();
    auto other = std::make_shared<rt::Sprite>();
    stage->addChild(other);
    giftiz.show();
    EXPECT_EQ(stage->numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(1), giftiz.button());

    // Without its picture the button stays empty, with its line.
    rt::LogCapture log;
    pumpTurns(3);
    EXPECT_TRUE(log.contains("[DEBUG] Error loading Giftiz button."));
    giftiz.button()->dispatchEvent(rt::MouseEvent(rt::EventType::CLICK));
    giftiz.buttonAction();
    giftiz.missionComplete();
    EXPECT_EQ(sdk->calls(),
              (test::Journal{"giftizSdk.resume", "giftizSdk.buttonClicked",
                             "giftizSdk.buttonClicked", "giftizSdk.missionComplete"}));
}

TEST_F(RewardOverlaysTest, GrambleSetsItsSdkUpInOrderAndReloadsItsPictureAtEachShow) {
    load({{"gra", "id,G-1;key,K-2"}});
    picture(GrambleOverlay::PICTURE);
    auto sdk = std::make_shared<test::FakeGrambleSdk>();
    GrambleOverlay gramble(sdk);
    rt::LogCapture log;
    gramble.createOverlay(stage);
    EXPECT_EQ(sdk->calls(),
              (test::Journal{"grambleSdk.layerSettings", "grambleSdk.applyLayerSettings false",
                             "grambleSdk.authenticateGame G-1,K-2"}));
    gramble.show();
    gramble.show();
    EXPECT_EQ(log.count("[DEBUG] Adding gramble to stage"), 2);
    EXPECT_EQ(stage->numChildren(), 1);
    pumpTurns(3);
    EXPECT_EQ(shownPicture(*gramble.button()), GrambleOverlay::PICTURE);
    EXPECT_EQ(gramble.button()->x(), 10);
    gramble.button()->dispatchEvent(rt::MouseEvent(rt::EventType::CLICK));
    EXPECT_EQ(sdk->calls().back(), "grambleSdk.openLayer");
    EXPECT_TRUE(log.contains("[DEBUG] Activating Gramble"));
    gramble.hide();
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(RewardOverlaysTest, PocketChangeCallsItsExtensionWithTraces) {
    rt::LogCapture log;
    PocketChange::showShop();  // no extension: only the trace
    EXPECT_TRUE(log.contains("[PocketChange] Call showPocketChangeShop"));
    PocketChange::reset();
    auto extension =
        rt::FakeExtensionContext::install(PocketChange::EXTENSION_ID, PocketChange::CONTEXT_TYPE);
    extension->throwOn("showPocketChangeRewards", "broken");
    PocketChange::init("APP-1");
    PocketChange::initInTestMode("APP-2");
    PocketChange::showRewards();  // its error is swallowed
    PocketChange::showShop();
    std::vector<std::string> seen;
    for (const auto& c : extension->calls())
        seen.push_back(c.name + (c.args.empty() ? "" : " " + c.args[0].toText()));
    EXPECT_EQ(seen, (std::vector<std::string>{"initPocketChange APP-1",
                                              "initPocketChangeInTestMode APP-2",
                                              "showPocketChangeRewards", "showPocketChangeShop"}));
    for (const char* name : {"initPocketChange", "initPocketChangeInTestMode",
                             "showPocketChangeRewards", "showPocketChangeShop"})
        EXPECT_TRUE(log.contains(std::string("[PocketChange] Call ") + name)) << name;
}

// The overlay module as the build makes it: named pictures and their places.
class PocketChangeOverlayTest : public RewardOverlaysTest {
protected:
    void module(const std::vector<std::string>& names) {
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(rt::BitmapData::create(40, 20)->encodePng(png));
        std::vector<rt::PackEntry> entries;
        std::string layout;
        int x = 0;
        for (const auto& n : names) {
            entries.push_back({n, rt::AssetKind::Bitmap, rt::Bytes(png.begin(), png.end())});
            layout += n + " " + std::to_string(x) + " 3\n";
            x += 50;
        }
        entries.push_back({"layout", rt::AssetKind::Data, rt::Bytes(layout.begin(), layout.end())});
        auto bytes = rt::Pack("PocketChangeOverlay", entries).serialize();
        appDir.write(PocketChangeOverlay::MODULE, std::string(bytes.begin(), bytes.end()));
    }
    std::shared_ptr<PocketChangeOverlay> loaded(int* moreGames) {
        auto overlay = PocketChangeOverlay::create([moreGames] { ++*moreGames; });
        rt::test::pumpUntil([&] { return overlay->root() != nullptr; });
        return overlay;
    }
    std::shared_ptr<rt::DisplayObject> child(PocketChangeOverlay& o, const std::string& name) {
        for (int i = 0; i < o.root()->numChildren(); ++i)
            if (o.root()->getChildAt(i)->name() == name) return o.root()->getChildAt(i);
        return nullptr;
    }
};

TEST_F(PocketChangeOverlayTest, ButtonChildrenGetTheirCommandsAndOthersAreLeftAlone) {
    module({"btn_morepocketchangegames", "btn_showPocketChangeShop_2", "btn_other", "logo",
            "btn_showPocketChangeShop"});
    int moreGames = 0;
    rt::LogCapture log;
    auto overlay = loaded(&moreGames);
    ASSERT_TRUE(overlay->root());
    EXPECT_TRUE(log.contains("[DEBUG] pc overlay created"));
    std::vector<std::string> bound;
    for (const auto& b : overlay->bindings()) bound.push_back(b.child + "=" + b.label);
    EXPECT_EQ(bound,
              (std::vector<std::string>{"btn_morepocketchangegames=showMorePocketChangeGames",
                                        "btn_showPocketChangeShop_2=showPocketChangeShop",
                                        "btn_showPocketChangeShop=showPocketChangeShop"}));
    EXPECT_FALSE(child(*overlay, "btn_other")->hasEventListener(rt::EventType::CLICK));
    EXPECT_EQ(child(*overlay, "btn_showPocketChangeShop_2")->x(), 50);

    child(*overlay, "btn_morepocketchangegames")
        ->dispatchEvent(rt::MouseEvent(rt::EventType::CLICK));
    EXPECT_EQ(moreGames, 1);
    EXPECT_TRUE(log.contains("[DEBUG] show more pocket change games"));
}

TEST_F(PocketChangeOverlayTest, TheShopButtonActsOnlyWithTheProgrammeOn) {
    module({"btn_showPocketChangeShop_2"});
    auto extension =
        rt::FakeExtensionContext::install(PocketChange::EXTENSION_ID, PocketChange::CONTEXT_TYPE);
    int moreGames = 0;
    for (bool active : {false, true}) {
        VTGameWrapper::reset();
        VTGameWrapper::setDebugEnabled(true);
        auto wrapper = VTGameWrapper::create(test::descriptor({}));
        wrapper->pocketChangeActive = active;
        auto overlay = loaded(&moreGames);
        child(*overlay, "btn_showPocketChangeShop_2")
            ->dispatchEvent(rt::MouseEvent(rt::EventType::CLICK));
        EXPECT_EQ(extension->callCount("showPocketChangeShop"), active ? 1 : 0) << active;
    }
}

TEST_F(PocketChangeOverlayTest, WithoutTheModuleNothingIsShownOrBound) {
    int moreGames = 0;
    auto overlay = PocketChangeOverlay::create([&] { ++moreGames; });
    pumpTurns(5);
    EXPECT_FALSE(overlay->root());
    EXPECT_TRUE(overlay->bindings().empty());
    EXPECT_EQ(overlay->numChildren(), 0);
}

TEST_F(PocketChangeOverlayTest, TheServiceMakesTheOverlayOnceThenShowsAndHidesIt) {
    module({"btn_morepocketchangegames"});
    PocketChangeService service;
    int moreGames = 0;
    IPocketChange::OverlayHost host{stage, [&] { ++moreGames; }};
    service.hideOverlay();  // none yet
    service.showOverlay(host, 120, 900);
    auto overlay = service.overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->x(), 120);
    EXPECT_EQ(overlay->y(), 900);
    service.hideOverlay();
    EXPECT_FALSE(overlay->visible());
    service.showOverlay(host, 0, 0);
    EXPECT_EQ(service.overlay(), overlay);
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(overlay->x(), 120);
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(RewardOverlaysTest, PanelsFollowTheOrientationAndATapAnywhereClosesThem) {
    picture(ShowPocketChangeShop::LANDSCAPE);
    picture(ShowPocketChangeRewards::PORTRAIT);
    struct Case {
        const char* orientation;
        bool shop;
        const char* picture;
    } cases[] = {
        {"landscape", true, ShowPocketChangeShop::LANDSCAPE},
        {"portrait", true, ShowPocketChangeShop::PORTRAIT},
        {"landscape", false, ShowPocketChangeRewards::LANDSCAPE},
        {"unknown", false, ShowPocketChangeRewards::PORTRAIT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.orientation) + (c.shop ? " shop" : " rewards"));
        VTGameWrapper::ORIENTATION = c.orientation;
        auto s = rt::Stage::create(1024, 600);
        LocalScreens screens([s] { return s; });
        c.shop ? screens.showShop() : screens.showRewards();
        auto panel = screens.showing();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->loader()->path(), c.picture);
        EXPECT_EQ(panel->parent(), s.get());
        pumpTurns(3);
        // Missing or not, the panel takes a tap beside its picture and goes.
        s->tap(1000, 590);
        EXPECT_TRUE(panel->disposed());
        EXPECT_FALSE(panel->visible());
        EXPECT_EQ(panel->parent(), nullptr);
        EXPECT_EQ(s->numChildren(), 0);
    }
}

TEST_F(RewardOverlaysTest, ANewPanelReplacesTheOneShowing) {
    LocalScreens screens([this] { return stage; });
    screens.showShop();
    auto first = screens.showing();
    screens.showRewards();
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(stage->getChildAt(0), screens.showing());
}

}  // namespace
}  // namespace host
