/*
 * Puts a MoreGamesShim page on a test stage and checks its address, loading, link handling,
 * closing and local picture. FakeWebView::install() hands each view a page makes to `views`, where
 * a test plays the web side by completing or failing loads and navigating. Those events need
 * settle() before their effect can be checked. Pages made through open() share one close command,
 * which counts into `closes` and takes the page off the stage. The last test opens the page
 * through SingleAppController instead, with a real game module asking for it.
 */
#include <gtest/gtest.h>

#include "host/ui/InlineCommand.h"
#include "host/vtgamewrapper/IURLHandler.h"
#include "host/vtgamewrapper/MoreGamesShim.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/web/FakeWebView.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

// Keeps the links in the order they arrive, so a test can compare them with the exact list it
// expects.
class RecordingURLHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override { handled.push_back(url.toString()); }
    std::vector<std::string> handled;
};

class MoreGamesShimTest : public HostingFixture {
protected:
    void SetUp() override {
        HostingFixture::SetUp();
        // Has to come before a page is created, because the page makes its view in create() and
        // the tests reach that view through `views`.
        rt::FakeWebView::install(&views);
        server.route("/api/logStat", 200, "{}");
        load({});
        VTGameDataAPI::init("com.example.game", "DEV-1", "googleplay");
        makeStage();
        ctx->moreGamesBaseURL = "http://127.0.0.1:9/";
        ctx->developer = "someone";
        ctx->urlHandler = handler;
    }
    void TearDown() override {
        // Uninstalled first, since the installed pointer refers to a member that goes away with
        // this fixture.
        rt::FakeWebView::install(nullptr);
        HostingFixture::TearDown();
    }
    // An empty `base` makes the page use ctx->moreGamesBaseURL. The close command removes whatever
    // `shown` points to when it runs, so with several pages opened in turn it acts on the latest.
    std::shared_ptr<MoreGamesShim> open(const std::string& base = "") {
        auto page = MoreGamesShim::create(screen,
                                          InlineCommand::make("Close",
                                                              [this] {
                                                                  // Counted before the parent check, so a close that
                                                                  // arrives when the page is already off the stage
                                                                  // still shows up in the count.
                                                                  ++closes;
                                                                  if (shown && shown->parent())
                                                                      stage->removeChild(shown);
                                                              }),
                                          ctx, "wispmeadow", base);
        // Set before the page goes on the stage, so the close command can already find it if it
        // runs while the page is being added.
        shown = page;
        stage->addChild(page);
        return page;
    }
    // The newest view. At least one page must have been created, as back() on an empty vector is
    // undefined.
    rt::FakeWebView& view() { return *views.back(); }
    // The statistics "more games opened" the server has seen once `expected` requests came.
    int statsOpened(std::size_t expected) {
        int n = 0;
        // The comparison yields a bool, so each request adds 0 or 1.
        for (const auto& t : requests(expected)) n += t.find("stat=3") != std::string::npos;
        return n;
    }
    // Runs the turns that carry the view's events.
    void settle() { pumpTurns(2); }

    // Shared ownership keeps a view readable after its page has let go of it, which the checks of
    // `disposed` rely on.
    std::vector<std::shared_ptr<rt::FakeWebView>> views;
    std::shared_ptr<RecordingURLHandler> handler = std::make_shared<RecordingURLHandler>();
    std::shared_ptr<MoreGamesShim> shown;
    int closes = 0;
};

TEST_F(MoreGamesShimTest, PageAddressFromTheBaseThePlatformTheGameAndTheDeveloper) {
    // A null `ovr` leaves that setting out. `developer` is optional because a missing one and the
    // word "default" are separate inputs that both drop the last part of the address.
    struct Case {
        const char* base;
        std::optional<std::string> developer;
        const char* ovr;
        std::string address;
    };
    const Case cases[] = {
        {"", std::string("someone"), nullptr,
         "http://127.0.0.1:9//v/2/googleplay/wispmeadow/someone/"},
        {"", std::string("default"), nullptr, "http://127.0.0.1:9//v/2/googleplay/wispmeadow/"},
        {"", std::nullopt, nullptr, "http://127.0.0.1:9//v/2/googleplay/wispmeadow/"},
        {"", std::string("someone"), "othergame",
         "http://127.0.0.1:9//v/2/googleplay/othergame/someone/"},
        {"http://pc.test/games", std::string("default"), nullptr,
         "http://pc.test/games/v/2/googleplay/wispmeadow/"},
    };
    for (const auto& c : cases) {
        // Without the reset the fourth row's "ovr" could carry over into the fifth, which expects
        // "wispmeadow" again.
        ALSettings::reset();
        Settings s;
        if (c.ovr) s.emplace_back("ovr", c.ovr);
        load(s);
        ctx->developer = c.developer;
        auto page = MoreGamesShim::create(screen, InlineCommand::make("Close", [] {}), ctx,
                                          "wispmeadow", c.base);
        EXPECT_EQ(page->address(), c.address) << c.base << " " << c.developer.value_or("null");
    }
    // Nothing loads before the page is on the stage.
    ASSERT_FALSE(views.empty());
    EXPECT_TRUE(views.back()->loads.empty());
}

TEST_F(MoreGamesShimTest, TheViewShowsOnlyAfterTheFirstLoadAndOnce) {
    // Debug output and the capture are both switched on before open(), because the first expected
    // lines are written while the page is being set up.
    VTGameWrapper::setDebugEnabled(true);
    rt::LogCapture trace;
    auto page = open();
    EXPECT_TRUE(trace.contains("[DEBUG] Web rect:(x=0, y=0, w=600, h=1024)"));
    EXPECT_TRUE(trace.contains("[DEBUG] MoreGames URL: " + page->address()));
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(view().loads, (std::vector<std::string>{page->address()}));
    EXPECT_EQ(page->statusText()->text(), "Loading...");
    EXPECT_FALSE(view().attached());
    // The grey background covers the page meanwhile.
    EXPECT_EQ(page->getBounds(stage.get()), screen);
    view().completeLoad("More games");
    settle();
    ASSERT_TRUE(view().attached());
    EXPECT_TRUE(trace.contains("[DEBUG] load complete with page title:More games"));
    EXPECT_TRUE(trace.contains("[DEBUG] load complete with location:" + page->address()));
    EXPECT_EQ(view().viewport().width, screen.width);
    EXPECT_EQ(view().viewport().height, screen.height);
    // A later load of the view attaches nothing again.
    view().detach();
    // The view was detached by hand just before, so a second attach by the page would be visible
    // here.
    view().completeLoad("again");
    settle();
    EXPECT_FALSE(view().attached());
    // Two loads have completed by now, yet the opening is counted once.
    EXPECT_EQ(statsOpened(1), 1);
}

TEST_F(MoreGamesShimTest, CloseAddressesCloseTheOtherLinksLeaveThroughTheHandler) {
    auto page = open();
    view().completeLoad();
    settle();
    struct Case {
        std::string location;
        bool closes, followed;
        std::vector<std::string> handled;
    };
    // `followed` means the view itself went to the address, `handled` that the link went to the
    // URL handler. A close address matches whatever its case and with or without the final slash,
    // but a longer path such as "/more" makes it an ordinary link.
    const Case cases[] = {
        {page->address(), false, true, {}},
        {"http://store.test/app?id=1", false, false, {"http://store.test/app?id=1"}},
        {"market://details?id=x", false, false, {"market://details?id=x"}},
        // The comparison with the page address is exact.
        {page->address() + "#", false, false, {page->address() + "#"}},
        {"http://wrapper.close/more", false, false, {"http://wrapper.close/more"}},
        {"WRAPPER://CLOSE/", true, false, {}},
        {"http://wrapper.close", true, false, {}},
        {"http://Wrapper.Close/", true, false, {}},
    };
    for (const auto& c : cases) {
        // A closing row takes the page off the stage, so the next row needs a new one. The new
        // page has the same address, which keeps the rows built from the first one valid.
        if (!page->parent()) page = open();
        handler->handled.clear();
        views.back()->followed.clear();
        // `closes` keeps growing over the rows, so each row compares the difference.
        const int before = closes;
        views.back()->navigate(c.location);
        settle();
        EXPECT_EQ(closes - before, c.closes ? 1 : 0) << c.location;
        EXPECT_EQ(!views.back()->followed.empty(), c.followed) << c.location;
        EXPECT_EQ(handler->handled, c.handled) << c.location;
        if (!c.closes) {
            EXPECT_EQ(page->parent(), stage.get()) << c.location;
        }
    }
}

TEST_F(MoreGamesShimTest, ALoadErrorShowsTheOfflineTextForGoodAndATapCloses) {
    VTGameWrapper::setDebugEnabled(true);
    rt::LogCapture trace;
    auto page = open();
    view().failLoad("connection refused");
    settle();
    EXPECT_TRUE(page->errorFlag());
    EXPECT_TRUE(trace.contains("[DEBUG] load error on more games page."));
    EXPECT_EQ(page->statusText()->text(),
              "This feature requires an internet connection.\nPlease use your back button to "
              "return to the game.");
    // A load that completes after the failure must not bring the view up over the offline text.
    view().completeLoad();
    settle();
    EXPECT_FALSE(view().attached());
    stage->tap(10, 900);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(view().disposed);
}

TEST_F(MoreGamesShimTest, ClosingWhileLoadingLeavesNoViewBehind) {
    auto page = open();
    // Removed directly and not through the close command, which is why `closes` stays 0 below.
    stage->removeChild(page);
    EXPECT_TRUE(view().disposed);
    EXPECT_FALSE(view().attached());
    view().completeLoad();
    // On a live page this address would count as a close; after removal the page must no longer
    // react to its view.
    view().navigate("http://wrapper.close/");
    settle();
    EXPECT_FALSE(view().attached());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(view().cancelled.empty());
}

TEST_F(MoreGamesShimTest, UnderGpuThePageReachesPastANegativeOffset) {
    VTGameWrapper::renderMode = "gpu";
    ctx->yOffset = -10;
    auto page = open();
    // The page starts at the offset and grows by twice its size: 1024 + 2 * 10 = 1044.
    EXPECT_EQ(page->pageRect(), rt::Rectangle(0, -10, 600, 1044));
    view().completeLoad();
    settle();
    EXPECT_EQ(view().viewport().y, -10);
    EXPECT_EQ(view().viewport().height, 1044);
}

TEST_F(MoreGamesShimTest, WithoutRemoteContentTheLocalPictureShowsAndATapCloses) {
    auto picture = rt::BitmapData::create(600, 1024, false, 0xFF336699);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(picture->encodePng(png));
    // PNG bytes under a .jpg name, so the picture appears only if it is decoded by content. This
    // is the file the page looks for in portrait.
    appDir.write("moregamesP.jpg", std::string(png.begin(), png.end()));
    struct Case {
        bool useMoreGames;
        const char* loc;
        const char* server;
    };
    // Each row has one reason of its own for the local page: remote pages turned off in the
    // context, "loc" set to "true", or an empty server address. The other two values would allow
    // the remote page.
    for (const Case c : {Case{false, "false", "http://127.0.0.1:9/"},
                         Case{true, "true", "http://127.0.0.1:9/"}, Case{true, "false", ""}}) {
        ALSettings::reset();
        load({{"loc", c.loc}});
        ctx->useMoreGames = c.useMoreGames;
        ctx->moreGamesBaseURL = c.server;
        VTGameWrapper::ORIENTATION = "portrait";
        const int before = closes;
        auto page = open();
        EXPECT_TRUE(page->local());
        EXPECT_TRUE(views.back()->loads.empty());
        // The picture arrives over several turns, so it can't be checked straight after open().
        pumpTurns(4);
        ASSERT_TRUE(page->picture());
        ASSERT_EQ(page->picture()->numChildren(), 1);
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(page->picture()->getChildAt(0)));
        stage->tap(300, 500);
        EXPECT_EQ(closes, before + 1);
        EXPECT_EQ(page->parent(), nullptr);
    }
    // Three local pages were opened, so a page without remote content reports its opening too.
    EXPECT_EQ(statsOpened(3), 3);
}

TEST_F(MoreGamesShimTest, AMissingLocalPictureLeavesTheBackground) {
    ctx->useMoreGames = false;
    VTGameWrapper::ORIENTATION = "landscape";
    auto page = open();
    pumpTurns(4);
    ASSERT_TRUE(page->picture());
    // The container exists even when the file does not; only the bitmap inside it is missing, and
    // the page stays open.
    EXPECT_EQ(page->picture()->numChildren(), 0);
    EXPECT_EQ(page->parent(), stage.get());
}

TEST_F(MoreGamesShimTest, ForcedNoScaleScalesTheLocalPageToTheStage) {
    ALSettings::reset();
    load({{"stg", "noScaleForced"}});
    ctx->useMoreGames = false;
    VTGameWrapper::ORIENTATION = "landscape";
    makeStage(1024, 600);
    stage->setScaleMode(rt::ScaleMode::NO_SCALE);
    // The window is 2048 by 900 against a stage of 1024 by 600, so the page is scaled by 2048 /
    // 1024 = 2 across and 900 / 600 = 1.5 down.
    stage->setWindowSize(2048, 900);
    auto page = open();
    EXPECT_DOUBLE_EQ(page->scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(page->scaleY(), 1.5);
}

#ifdef WM_HOSTPROBE

TEST_F(MoreGamesShimTest, TheControllersPageClosesOnTheBackKeyAndTellsTheGame) {
    ctx->skipSplash = true;
    auto c = std::make_shared<SingleAppController>(stage, screen, ctx);
    pumpUntilBound(*c->gameWrapper);
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    auto p = probe(*c->gameWrapper);
    // Empties the game's message list, so the exact comparison below sees just what the page
    // causes.
    p.call("clear");
    p.call("send", {"moreGames"});
    auto page = std::dynamic_pointer_cast<MoreGamesShim>(c->moreGamesPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), stage.get());
    EXPECT_EQ(stage->getChildIndex(page), stage->numChildren() - 1);
    EXPECT_EQ(view().loads.size(), 1u);
    // False means the application took the key itself and the platform does nothing with it.
    EXPECT_FALSE(rt::Lifecycle::instance().backKey());
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_TRUE(view().disposed);
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwMoreGamesShowing", "vtwMoreGamesDismissed"}));
    // Each opening makes a page and a view of its own.
    p.call("send", {"moreGames"});
    auto again = std::dynamic_pointer_cast<MoreGamesShim>(c->moreGamesPage());
    ASSERT_TRUE(again);
    EXPECT_NE(again, page);
    EXPECT_EQ(views.size(), 2u);
    EXPECT_EQ(view().loads.size(), 1u);
}

#endif

}  // namespace
}  // namespace host::test
