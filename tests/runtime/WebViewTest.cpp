/*
 * Checks web views and the bridge to page functions without a real browser engine.
 * WebView::create() gives the desktop view, which answers a load with an error event on a later
 * loop turn, unless a fake kind of view is installed. PageBridge passes calls to the one function
 * set as the page and turns a missing page or a throwing one into a none value. Both settings
 * outlive a single test, so the fixture clears them afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/os/Services.h"
#include "runtime/web/DesktopWebView.h"
#include "runtime/web/FakeWebView.h"
#include "runtime/web/PageBridge.h"

namespace rt {
namespace {

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    void TearDown() override {
        // Tests hand over the address of a local vector and a page function that captures locals
        // by reference; both are dead by now, so neither may stay set.
        FakeWebView::install(nullptr);
        PageBridge::setPage(nullptr);
    }
};

TEST_F(WebViewTest, TheDesktopViewReportsALoadErrorOnALaterTurn) {
    auto view = WebView::create();
    ASSERT_TRUE(std::dynamic_pointer_cast<DesktopWebView>(view));
    std::string error;
    bool completed = false;
    view->addEventListener(EventType::ERROR,
                           [&](Event& e) { error = static_cast<TextEvent&>(e).text; });
    view->addEventListener(EventType::COMPLETE, [&](Event&) { completed = true; });
    view->loadURL("http://more.example/v/2/desktop/game/");
    // Nothing is reported from inside loadURL(), so a caller may add its listeners after the call
    // and still hear the error.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(view->location(), "http://more.example/v/2/desktop/game/");
    Loop::instance().turn();
    EXPECT_EQ(error, DesktopWebView::kNoEngine);
    EXPECT_FALSE(completed);

    // A view dropped before its turn reports nothing.
    auto gone = WebView::create();
    gone->loadURL("http://x/");
    gone.reset();
    Loop::instance().turn();
}

TEST_F(WebViewTest, AnInstalledKindOfViewServesUntilTheServicesAreReset) {
    std::vector<std::shared_ptr<FakeWebView>> made;
    FakeWebView::install(&made);
    auto view = WebView::create();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(view, made[0]);
    PageBridge::setPage([](const std::string&, const ValueList&) { return Value(true); });
    ASSERT_TRUE(PageBridge::available());

    // A module started afresh gets the desktop's view and no page again.
    Services::reset();
    EXPECT_TRUE(std::dynamic_pointer_cast<DesktopWebView>(WebView::create()));
    // Still one: the view just created did not come from the fake.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_FALSE(PageBridge::available());
    EXPECT_TRUE(PageBridge::call("trackEvent").isNone());
}

TEST_F(WebViewTest, ANavigationCanBeCancelledByAListener) {
    auto view = WebView::create();
    std::vector<std::string> seen;
    view->addEventListener(EventType::LOCATION_CHANGING, [&](Event& e) {
        auto& change = static_cast<LocationChangeEvent&>(e);
        seen.push_back(change.location);
        if (change.location.starts_with("wrapper://")) change.preventDefault();
    });
    LocationChangeEvent close("wrapper://close/");
    // dispatchEvent() gives false once a listener has called preventDefault(); that result tells
    // the view whether to go on.
    EXPECT_FALSE(view->dispatchEvent(close)) << "the view keeps its page";
    LocationChangeEvent next("http://page/next");
    EXPECT_TRUE(view->dispatchEvent(next)) << "the view follows";
    EXPECT_EQ(seen, (std::vector<std::string>{"wrapper://close/", "http://page/next"}));
}

TEST_F(WebViewTest, PageFunctionsGiveNoneWithoutAPageOrWhenTheyThrow) {
    EXPECT_FALSE(PageBridge::available());
    EXPECT_TRUE(PageBridge::call("trackEvent", {Value("x")}).isNone());

    std::vector<std::string> called;
    PageBridge::setPage([&](const std::string& fn, const ValueList& args) -> Value {
        called.push_back(fn);
        if (fn == "broken") throw std::runtime_error("page script error");
        // Not a std::exception, so there is no text to log: the entry checked below names the
        // function alone.
        if (fn == "odd") throw 42;
        return args.empty() ? Value(true) : args[0];
    });
    EXPECT_TRUE(PageBridge::available());
    EXPECT_TRUE(PageBridge::call("trackEvent").toBool());
    EXPECT_EQ(PageBridge::call("echo", {Value("v")}).text(), "v");
    {
        LogCapture log;
        EXPECT_TRUE(PageBridge::call("broken").isNone());
        EXPECT_TRUE(log.contains("page function broken failed: page script error"));
        EXPECT_TRUE(PageBridge::call("odd").isNone());
        EXPECT_TRUE(log.contains("page function odd failed"));
    }
    // Both failing calls did reach the page, while the call made before a page was set left no
    // trace.
    EXPECT_EQ(called, (std::vector<std::string>{"trackEvent", "echo", "broken", "odd"}));
    // The page still answers after a failed call; removed, it is gone.
    EXPECT_TRUE(PageBridge::call("trackEvent").toBool());
    PageBridge::setPage(nullptr);
    EXPECT_FALSE(PageBridge::available());
    EXPECT_TRUE(PageBridge::call("trackEvent").isNone());
}

}  // namespace
}  // namespace rt
