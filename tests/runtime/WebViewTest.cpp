#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/web/DesktopWebView.h"
#include "runtime/web/FakeWebView.h"
#include "runtime/web/PageBridge.h"

namespace rt {
namespace {

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    void TearDown() override {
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

TEST_F(WebViewTest, TheFakeViewScriptsLoadsAndCancellableNavigation) {
    std::vector<std::shared_ptr<FakeWebView>> made;
    FakeWebView::install(&made);
    auto view = WebView::create();
    ASSERT_EQ(made.size(), 1u);
    auto& fake = *made[0];
    std::vector<std::string> events;
    view->addEventListener(EventType::COMPLETE, [&](Event&) { events.push_back("complete"); });
    view->addEventListener(EventType::LOCATION_CHANGING, [&](Event& e) {
        auto& change = static_cast<LocationChangeEvent&>(e);
        events.push_back("changing " + change.location);
        if (change.location.find("wrapper://close") == 0) change.preventDefault();
    });
    view->loadURL("http://page/");
    fake.completeLoad("More games");
    EXPECT_TRUE(events.empty());
    Loop::instance().turn();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(view->title(), "More games");

    view->attach({0, -10, 600, 1044});
    EXPECT_TRUE(view->attached());
    EXPECT_EQ(view->viewport().height, 1044);
    fake.navigate("wrapper://close/");
    fake.navigate("http://page/next");
    Loop::instance().turn();
    EXPECT_EQ(fake.cancelled, std::vector<std::string>{"wrapper://close/"});
    EXPECT_EQ(fake.followed, std::vector<std::string>{"http://page/next"});
    EXPECT_EQ(view->location(), "http://page/next");
    view->dispose();
    EXPECT_FALSE(view->attached());
    EXPECT_TRUE(fake.disposed);
}

TEST_F(WebViewTest, PageBridgeHasNoPageOnTheDesktop) {
    EXPECT_FALSE(PageBridge::available());
    EXPECT_TRUE(PageBridge::call("trackEvent", {Value("x")}).isNone());
    std::string called;
    PageBridge::setPage([&](const std::string& fn, const ValueList&) {
        called = fn;
        return Value(true);
    });
    EXPECT_TRUE(PageBridge::call("trackEvent").toBool());
    EXPECT_EQ(called, "trackEvent");
}

}  // namespace
}  // namespace rt
