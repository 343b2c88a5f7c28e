// The advert unit's box: what it asks for, when it asks, and that only a
// picture is ever shown from the answer.
#include "MenuFixture.h"
#include "engine/menu/CPMStarItem.h"
#include "engine/menu/CPMStarItem2.h"
#include "runtime/core/Log.h"
#include "runtime/net/Http.h"
#include "tests/runtime/support/LoopbackPort.h"

using engine::CPMStarItem;
using engine::GameState;
using enginetest::MenuFixture;

namespace {

// Renders advert items from small menu documents against an address that stays silent. Cases look
// at the pending request or hand an answer to the item themselves, so no result depends on a real
// server.
class AdvertItemTest : public MenuFixture {
protected:
    // The unit's address: a loopback port that never answers, so a request
    // stays outstanding until the case cancels it and never leaves the machine.
    rt::test::LoopbackPort silent_{rt::test::LoopbackPort::Mode::Silent};
    // Built from the port above, so it has to be declared after it: members are initialised in
    // order of declaration.
    const std::string unit_ = silent_.url("https", "/unit/display.png");

    void TearDown() override {
        // Drops what is still outstanding, since the pending count is global and would carry over
        // into the next case.
        rt::Http::cancelAll();
        MenuFixture::TearDown();
    }
    // Loads a document with one advert on "root", sets the address and shows "root" last, so the
    // advert asks for its unit at that point. The result is null if the first item is of another
    // type.
    std::shared_ptr<CPMStarItem> advert(const std::string& attrs) {
        load("<menu id=\"root\"><item " + attrs + "/></menu><menu id=\"other\"/>");
        // Set after load and before the menu is rendered, because the request is made during
        // rendering and load puts the setting back to its default.
        CPMStarItem::setUnitAddress(unit_);
        manager().renderMenu("other");
        manager().renderMenu("root");
        return item<CPMStarItem>(0);
    }
    // Returns the encoded picture as a string, the form in which an HTTP response carries its
    // body.
    static std::string png(int w, int h) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(rt::BitmapData::create(w, h, false, 0xFF00AA00)->encodePng(bytes));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(AdvertItemTest, QueriesCarryTheIdsPercentEncoded) {
    struct Case {
        const char* attrs;
        const char* url;
    };
    // The pool ids pass through a number: a missing subPoolID becomes 0 and "abc" becomes NaN. The
    // spot id stays text and is encoded, so the "&" and "=" in "spot 7&x=1" become %26 and %3D and
    // can't start another parameter.
    const Case cases[] = {
        {R"(type="cpmstar" poolID="123" subPoolID="4")", "?poolid=123&subpoolid=4"},
        {R"(type="cpmstar" poolID="5")", "?poolid=5&subpoolid=0"},
        {R"(type="cpmstar" poolID="2.5" subPoolID="abc")", "?poolid=2.5&subpoolid=NaN"},
        {R"(type="cpmstar2" contentSpotId="spot 7&x=1")", "?contentspotid=spot%207%26x%3D1"},
        {R"(type="cpmstar2")", "?contentspotid="},
    };
    for (const auto& c : cases) {
        auto ad = advert(c.attrs);
        ASSERT_TRUE(ad) << c.attrs;
        EXPECT_EQ(rt::Http::fullUrl(ad->unitRequest()), unit_ + c.url) << c.attrs;
        // True although nothing has arrived: it tells that the unit was asked for, not that it
        // came.
        EXPECT_TRUE(ad->loaded()) << c.attrs;
        // The box is always there, under the unit.
        EXPECT_EQ(ad->getBounds(ad.get()), rt::Rectangle(0, 0, 300, 250)) << c.attrs;
        EXPECT_EQ(rt::Http::pending(), 1u) << c.attrs;
        // Brings the count back to zero, so the next row can again expect exactly one request.
        rt::Http::cancelAll();
    }
}

TEST_F(AdvertItemTest, RequestsOnlyWhenVisibleAndAddressedOverHttps) {
    struct Case {
        const char* name;
        const char* attrs;
        std::string address;  // empty: the setting left at its default
        std::size_t requests;
        const char* logged;
    };
    // Both item types take part. The second row follows one that set an address and still expects
    // none, so it also relies on load resetting the setting.
    const Case cases[] = {
        {"hidden when rendered", R"(type="cpmstar" visibleVar="adOn")", unit_, 0, nullptr},
        {"no address set", R"(type="cpmstar")", "", 0, CPMStarItem::NO_ADDRESS},
        {"plain http refused", R"(type="cpmstar")", silent_.url("http", "/u"), 0, "only https"},
        {"file address refused", R"(type="cpmstar2")", "file:///etc/passwd", 0, "only https"},
        {"visible and https", R"(type="cpmstar2" visibleVar="adOn")", unit_, 1, nullptr},
    };
    for (const auto& c : cases) {
        rt::LogCapture log;
        load(std::string("<menu id=\"root\"><item ") + c.attrs + "/></menu>");
        // Has to come before renderMenu, where the item decides whether to ask.
        if (!c.address.empty()) CPMStarItem::setUnitAddress(c.address);
        // Only the first row hides its item. Rows without a visibleVar ignore the variable.
        GameState::setVar("adOn", std::string(c.name) == "hidden when rendered" ? "false" : "true");
        manager().renderMenu("root");
        auto ad = item<CPMStarItem>(0);
        EXPECT_EQ(rt::Http::pending(), c.requests) << c.name;
        EXPECT_EQ(ad->loaded(), c.requests > 0) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        }
        // Shown later, the hidden one still does not ask.
        GameState::setVar("adOn", "true");
        // Gives the item one frame in which to notice the changed variable before the count is
        // read again.
        rt::Loop::instance().runFrames(1);
        EXPECT_EQ(rt::Http::pending(), c.requests) << c.name;
        rt::Http::cancelAll();
    }
}

TEST_F(AdvertItemTest, MissingAddressIsLoggedOncePerLoad) {
    rt::LogCapture log;
    load(
        R"(<menu id="root"><item type="cpmstar"/><item type="cpmstar2"/></menu><menu id="other"/>)");
    // Two items rendered twice make four attempts without an address, and still a single log line.
    manager().renderMenu("root");
    manager().renderMenu("other");
    manager().renderMenu("root");
    EXPECT_EQ(log.count(CPMStarItem::NO_ADDRESS), 1);
    EXPECT_EQ(rt::Http::pending(), 0u);
}

TEST_F(AdvertItemTest, OnlyAPictureFromTheAnswerIsShown) {
    struct Case {
        const char* name;
        rt::HttpResponse response;
        bool shown;
        const char* traced;
    };
    // The server error carries a valid picture, so the status alone must reject it. The last row
    // has a good status but text as its body, so decoding must reject it. The accepted picture is
    // 600 x 500, twice the box each way, and has to be shrunk.
    const Case cases[] = {
        {"a picture", {true, 200, png(600, 500), ""}, true, CPMStarItem::UNIT_LOADED},
        {"no answer",
         {false, 0, "", "Could not resolve host"},
         false,
         "Ad blocking software, OR url is incorrect: Could not resolve host"},
        {"server error", {true, 500, png(10, 10), ""}, false, "CPMSTAR ERROR:"},
        {"code, not a picture",
         {true, 200, "<script>alert(1)</script>", ""},
         false,
         "CPMSTAR ERROR:"},
    };
    for (const auto& c : cases) {
        auto ad = advert(R"(type="cpmstar" poolID="1")");
        // Starts after the item was made, so only lines caused by the answer are searched.
        rt::LogCapture log;
        // Called directly with a prepared response; the real request is still waiting on the
        // silent port.
        ad->unitArrived(c.response);
        ASSERT_TRUE(ad->unitLoader()) << c.name;
        EXPECT_EQ(ad->unitLoader()->numChildren(), c.shown ? 1 : 0) << c.name;
        EXPECT_TRUE(log.contains(c.traced)) << c.name;
        if (c.shown) {
            // Kept inside the box.
            auto b = ad->unitLoader()->getBounds(ad.get());
            EXPECT_LE(b.width, 300) << c.name;
            EXPECT_LE(b.height, 250) << c.name;
        }
        // The box stays in every case.
        EXPECT_EQ(ad->getBounds(ad.get()), rt::Rectangle(0, 0, 300, 250)) << c.name;
        rt::Http::cancelAll();
    }
}

TEST_F(AdvertItemTest, UnitStopsWithItsScreen) {
    auto ad = advert(R"(type="cpmstar" poolID="1")");
    ASSERT_EQ(rt::Http::pending(), 1u);
    // Leaving the screen must cancel the request, clear the loaded state and drop the loader, all
    // of which is checked next.
    manager().renderMenu("other");
    EXPECT_EQ(rt::Http::pending(), 0u);
    EXPECT_FALSE(ad->loaded());
    EXPECT_EQ(ad->unitLoader(), nullptr);
    // A late answer finds nothing to fill.
    ad->unitArrived({true, 200, png(10, 10), ""});
    EXPECT_EQ(ad->numChildren(), 0);
    // unload on an unloaded item changes nothing.
    ad->unload();
    EXPECT_FALSE(ad->loaded());
}

}  // namespace
