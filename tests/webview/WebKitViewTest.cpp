/*
 * Runs the real GTK web view, alone and inside the host's more-games page, against pages from a
 * local HTTP server. Most pages here are either plain or click their own link after loading, so a
 * test sees where a navigation goes: to the close command, the URL handler, the opener or the view
 * itself. open() puts a page on the stage and remembers it in shown, which the close command and
 * TearDown() use. Loading takes real time, so tests wait with until() before they check the
 * outcome.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "host/ui/InlineCommand.h"
#include "host/vtgamewrapper/IURLHandler.h"
#include "host/vtgamewrapper/MoreGamesShim.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/core/Value.h"
#include "runtime/web/webkit/GtkWebView.h"
#include "tests/host/HostingFixture.h"
#include "tests/runtime/support/LoopbackPort.h"

namespace host::test {
namespace {

class RecordingURLHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override { handled.push_back(url.toString()); }
    std::vector<std::string> handled;
};

// A page that follows one of its links on its own, as a player's tap would.
std::string pageClicking(const std::string& href, const std::string& colour = "#2a6") {
    // The click comes 50 ms after the load event, so the page has loaded before it tries to leave.
    return "<!DOCTYPE html><html><head><title>Catalogue</title></head>"
           "<body style=\"margin:0;background:" +
           colour + "\"><a id=\"l\" href=\"" + href +
           "\">next</a><script>window.onload = function () { setTimeout(function () { "
           "document.getElementById('l').click(); }, 50); };</script></body></html>";
}
std::string pagePlain(const std::string& colour) {
    return "<!DOCTYPE html><html><head><title>Catalogue</title></head><body style=\"margin:0;"
           "background:" +
           colour + "\">games</body></html>";
}

class WebKitViewTest : public HostingFixture {
protected:
    static void SetUpTestSuite() {
        // A null locale only asks. This has to run before install(), as the first test checks that
        // GTK left the locale alone.
        ASSERT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
        ASSERT_TRUE(rt::GtkWebView::install()) << "no display: run under the test's own Xvfb";
    }
    void SetUp() override {
        HostingFixture::SetUp();
        ASSERT_TRUE(rt::GtkWebView::install());
        makeStage();
        load({});
        ctx->moreGamesBaseURL = server.url("/");
        ctx->developer = "default";
        ctx->urlHandler = handler;
    }
    void TearDown() override {
        // A test that failed halfway may leave its page on the stage. It is taken off and let go,
        // and some turns are run, while the base fixture still stands.
        if (shown && shown->parent()) stage->removeChild(shown);
        shown.reset();
        pumpTurns(3);
        HostingFixture::TearDown();
    }
    static std::string pagePath(const std::string& game = "wispmeadow") {
        return "//v/2/googleplay/" + game + "/";
    }
    std::shared_ptr<MoreGamesShim> open(const std::string& game = "wispmeadow") {
        auto page = MoreGamesShim::create(screen,
                                          InlineCommand::make("Close",
                                                              [this] {
                                                                  // Taking the page off the stage is left to this
                                                                  // command; the count lets a test tell that it ran.
                                                                  ++closes;
                                                                  if (shown && shown->parent())
                                                                      stage->removeChild(shown);
                                                              }),
                                          ctx, game);
        // Set before the page goes on the stage, so the close command finds it however early it
        // runs.
        shown = page;
        stage->addChild(page);
        return page;
    }
    bool until(const std::function<bool()>& fn) { return rt::GtkWebView::pumpUntil(fn, 20000); }

    std::shared_ptr<RecordingURLHandler> handler = std::make_shared<RecordingURLHandler>();
    std::shared_ptr<MoreGamesShim> shown;
    int closes = 0;
};

TEST_F(WebKitViewTest, GtkDoesNotChangeTheProcessLocale) {
    // GTK would take the user's locale (the test runs under a comma-decimal one).
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // A comma-decimal locale would turn this into "1,5" if the conversion followed LC_NUMERIC.
    EXPECT_EQ(rt::numberToText(1.5), "1.5");
}

TEST_F(WebKitViewTest, ThePageShowsOnlyOnceLoadedAndIsPaintedIntoPictures) {
    server.route(pagePath(), 200, pagePlain("#ff0000"));
    auto page = open();
    EXPECT_EQ(page->address(), server.url("/") + "/v/2/googleplay/wispmeadow/");
    EXPECT_EQ(page->statusText()->text(), "Loading...");
    // Until the load is done the view stays off the screen and the status text is what shows.
    EXPECT_FALSE(page->webView()->attached());
    ASSERT_TRUE(until([&] { return page->webView()->attached(); }));
    EXPECT_EQ(page->webView()->title(), "Catalogue");
    bool asked = false;
    for (const auto& s : server.seen()) asked = asked || s.target == pagePath();
    EXPECT_TRUE(asked);
    // Off the screen, the page is painted where the view stands.
    auto picture = rt::BitmapData::create(600, 1024, false, 0xFF000000);
    // The picture starts black and the matrix is the identity, so red at (300, 900) can only be
    // the page, drawn at stage coordinates.
    ASSERT_TRUE(rt::WebView::paintAttached(*picture, rt::Matrix()));
    EXPECT_EQ(picture->getPixel(300, 900), 0xFF0000u);
    // Taken off the stage, the view goes and paints no more.
    stage->removeChild(page);
    // The test still holds the page, so it is leaving the stage, not destruction, that detaches
    // the view.
    EXPECT_FALSE(page->webView()->attached());
    EXPECT_FALSE(rt::WebView::paintAttached(*picture, rt::Matrix()));
}

TEST_F(WebKitViewTest, ALinkToTheCloseAddressClosesThePage) {
    server.route(pagePath(), 200, pageClicking("http://wrapper.close/"));
    auto page = open();
    ASSERT_TRUE(until([&] { return closes > 0; }));
    EXPECT_EQ(page->parent(), nullptr);
    // The close address is used up by the page and is not passed on as a link to open.
    EXPECT_TRUE(handler->handled.empty());
}

TEST_F(WebKitViewTest, OtherLinksGoToTheURLHandlerWhileThePageStays) {
    struct Case {
        std::string game, href;
    };
    // Each case has a game of its own and so a path of its own; the server answers with the first
    // route for a path and would serve the first page twice.
    for (const Case& c : {Case{"web", server.url("/elsewhere")},
                          Case{"store", "market://details?id=com.example"}}) {
        // The link from the case before would otherwise end the wait below at once.
        handler->handled.clear();
        server.route(pagePath(c.game), 200, pageClicking(c.href));
        auto page = open(c.game);
        ASSERT_TRUE(until([&] { return !handler->handled.empty(); })) << c.href;
        EXPECT_EQ(handler->handled, std::vector<std::string>{c.href});
        EXPECT_EQ(page->parent(), stage.get());
        // Gives a navigation time to start, so an unchanged address means the link was not
        // followed.
        pumpTurns(3);
        EXPECT_EQ(page->webView()->location(), page->address()) << c.href;
        stage->removeChild(page);
    }
    // A request without a route is recorded too, so its absence here shows that none was made.
    for (const auto& s : server.seen()) EXPECT_NE(s.target, "/elsewhere");
}

TEST_F(WebKitViewTest, ARefusedConnectionOrAServerErrorGivesTheOfflineText) {
    struct Case {
        std::string base;
        int status;
    };
    // Lives to the end of the test, which keeps any other program from answering on that port.
    rt::test::LoopbackPort refusing(rt::test::LoopbackPort::Mode::Refusing);
    const std::string refused = refusing.url("http", "/");
    for (const Case& c : {Case{refused, 0}, Case{server.url("/"), 500}}) {
        // Status 0 marks the case that reaches no server. The 500 comes with a complete page, so
        // the status alone must bring up the offline text.
        if (c.status) server.route(pagePath(), c.status, pagePlain("#00ff00"));
        ctx->moreGamesBaseURL = c.base;
        // The count runs on through both cases, so each is measured against its own start.
        const int before = closes;
        auto page = open();
        ASSERT_TRUE(until([&] { return page->errorFlag(); })) << c.base;
        EXPECT_EQ(
            page->statusText()->text().rfind("This feature requires an internet connection.", 0),
            0u);
        pumpTurns(5);
        EXPECT_FALSE(page->webView()->attached());
        // With the offline text up, a tap on the page runs the close command.
        stage->tap(300, 300);
        EXPECT_EQ(closes, before + 1);
        EXPECT_EQ(page->parent(), nullptr);
    }
}

// Uses a bare view, without the page around it that would take links for itself. The listener just
// records and does not cancel, so the view's own rule decides: mailto goes to the opener, http is
// followed.
TEST_F(WebKitViewTest, AViewFollowsOnlyWebAddressesAndSendsOtherLinksToTheOpener) {
    auto view = std::static_pointer_cast<rt::GtkWebView>(rt::WebView::create());
    std::vector<std::string> offered;
    view->addEventListener(rt::EventType::LOCATION_CHANGING, [&](rt::Event& e) {
        offered.push_back(static_cast<rt::LocationChangeEvent&>(e).location);
    });
    int completes = 0;
    view->addEventListener(rt::EventType::COMPLETE, [&](rt::Event&) { ++completes; });
    server.route("/mail", 200, pageClicking("mailto:games@example.com"));
    view->loadURL(server.url("/mail"));
    ASSERT_TRUE(until([&] { return !offered.empty(); }));
    EXPECT_EQ(offered, std::vector<std::string>{"mailto:games@example.com"});
    EXPECT_EQ(opened(), "mailto:games@example.com\n");
    EXPECT_EQ(view->location(), server.url("/mail"));
    // One for the mail page itself; the link handed to the opener completes nothing in the view.
    EXPECT_EQ(completes, 1);
    // A web link no listener took is followed.
    offered.clear();
    server.route("/next", 200, pagePlain("#0000ff"));
    server.route("/web", 200, pageClicking(server.url("/next")));
    view->loadURL(server.url("/web"));
    // The address alone is not enough, as the new page may still be loading under it.
    ASSERT_TRUE(until([&] { return view->location() == server.url("/next") && !view->loading(); }));
    EXPECT_EQ(offered, std::vector<std::string>{server.url("/next")});
    view->dispose();
}

#ifdef WM_HOSTPROBE

TEST_F(WebKitViewTest, TheBackKeyClosesTheShownPageAndTellsTheGame) {
    server.route(pagePath("com.vantorra.probe"), 200, pagePlain("#ff00ff"));
    ctx->skipSplash = true;
    auto c = std::make_shared<SingleAppController>(stage, screen, ctx);
    pumpUntilBound(*c->gameWrapper);
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    auto p = probe(*c->gameWrapper);
    // Empties the probe's record, so the messages compared at the end are those of this page
    // alone.
    p.call("clear");
    p.call("send", {"moreGames"});
    auto page = std::dynamic_pointer_cast<MoreGamesShim>(c->moreGamesPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(until([&] { return page->webView()->attached(); }));
    // Here backKey() gives false, and the page is already off the stage when it returns, with no
    // turn in between.
    EXPECT_FALSE(rt::Lifecycle::instance().backKey());
    EXPECT_EQ(page->parent(), nullptr);
    EXPECT_FALSE(page->webView()->attached());
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwMoreGamesShowing", "vtwMoreGamesDismissed"}));
}

#endif

}  // namespace
}  // namespace host::test
