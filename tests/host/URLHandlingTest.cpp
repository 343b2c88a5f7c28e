#include "host/vtgamewrapper/NabiURLHandler.h"
#include "host/vtgamewrapper/NookURLHandler.h"
#include "host/vtgamewrapper/SnappCloudURLHandler.h"
#include "host/vtgamewrapper/StandardURLHandler.h"
#include "host/vtgamewrapper/iOSURLHandler.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

class URLHandlingTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        load({});
        server.route("/api/logStat", 200, "{}");
        VTGameDataAPI::init("com.example.game", "DEV-1", "nook");
    }
    // The data of every statistic 6 that reached the server.
    std::vector<std::string> counted(std::size_t expected) {
        std::vector<std::string> out;
        for (const auto& t : requests(expected)) {
            auto at = t.find("stat=6&data=");
            if (at != std::string::npos) out.push_back(t.substr(at + 12));
        }
        return out;
    }
};

TEST_F(URLHandlingTest, LinksSplitAtTheirFirstSchemeMark) {
    struct Case {
        const char* link;
        std::optional<std::string> protocol;
        const char* rest;
    } cases[] = {
        {"https://shop.example/p?id=1", "https", "shop.example/p?id=1"},
        {"http://a.example/?next=http://b.example/", "http", "a.example/?next=http://b.example/"},
        {"nookdetails://2940043", "nookdetails", "2940043"},
        {"://x", "", "x"},
        {"mailto:a@b.c", std::nullopt, "mailto:a@b.c"},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        auto url = SimpleURL::parseString(c.link);
        EXPECT_EQ(url.protocol, c.protocol) << c.link;
        EXPECT_EQ(url.rest, c.rest) << c.link;
        EXPECT_EQ(url.toString(), c.link);
    }
}

TEST_F(URLHandlingTest, EachHandlerCountsAndOpensAsItsStoreWants) {
    auto nook = rt::FakeExtensionContext::install("com.vantorra.nook", "NookStore");
    auto tools = rt::FakeExtensionContext::install(WrapperTools::EXTENSION_ID,
                                                   WrapperTools::CONTEXT_TYPE);
    auto android =
        rt::FakeExtensionContext::install(AndroidOS::EXTENSION_ID, AndroidOS::CONTEXT_TYPE);
    struct Case {
        const char* label;
        std::shared_ptr<IURLHandler> handler;
        const char* link;
        const char* browser;  // what reaches the opener; "" for none
        bool counted;
        int nookCalls, nabiCalls, viewCalls;
    } cases[] = {
        {"standard", std::make_shared<StandardURLHandler>(),
         "https://a.example/?u=http://b.example/", "https://a.example/?u=http://b.example/\n",
         true, 0, 0, 0},
        {"standard own-less", std::make_shared<StandardURLHandler>(), "nookdetails://1", "",
         true, 0, 0, 0},
        {"nook scheme", std::make_shared<NookURLHandler>(), "nookdetails://2940043", "", true, 1,
         0, 0},
        {"nook capitals", std::make_shared<NookURLHandler>(), "NOOKDETAILS://2940043", "", true,
         0, 0, 0},
        {"nook web", std::make_shared<NookURLHandler>(), "http://n.example/x", "http://n.example/x\n",
         true, 0, 0, 0},
        {"nabi scheme", std::make_shared<NabiURLHandler>(), "nabidetails://com.example.app", "",
         true, 0, 1, 0},
        {"nabi web", std::make_shared<NabiURLHandler>(), "https://n.example/", "https://n.example/\n",
         true, 0, 0, 0},
        {"snappcloud scheme", std::make_shared<SnappCloudURLHandler>(), "appplace://app/42", "",
         false, 0, 0, 1},
        {"snappcloud web", std::make_shared<SnappCloudURLHandler>(), "https://s.example/",
         "https://s.example/\n", false, 0, 0, 0},
        {"ios", std::make_shared<iOSURLHandler>(), "https://i.example/", "https://i.example/\n",
         false, 0, 0, 0},
    };
    std::size_t countedSoFar = 0;
    for (const auto& c : cases) {
        std::filesystem::remove(appDir / "opened");
        int nookBefore = nook->callCount("showProductDetails");
        int nabiBefore = tools->callCount("launchNabiStore");
        int viewBefore = android->callCount("launchViewIntent");
        c.handler->handleURL(SimpleURL::parseString(c.link));
        EXPECT_EQ(opened(), c.browser) << c.label;
        EXPECT_EQ(nook->callCount("showProductDetails") - nookBefore, c.nookCalls) << c.label;
        EXPECT_EQ(tools->callCount("launchNabiStore") - nabiBefore, c.nabiCalls) << c.label;
        EXPECT_EQ(android->callCount("launchViewIntent") - viewBefore, c.viewCalls) << c.label;
        if (c.counted) {
            auto data = counted(++countedSoFar);
            ASSERT_EQ(data.size(), countedSoFar) << c.label;
        }
    }
    // Every counted link carries its remainder, whatever the order they arrived in.
    auto data = counted(countedSoFar);
    EXPECT_EQ(std::count(data.begin(), data.end(), "2940043"), 2);
    EXPECT_EQ(std::count(data.begin(), data.end(), "com.example.app"), 1);
    EXPECT_EQ(std::count(data.begin(), data.end(), "a.example%2F%3Fu%3Dhttp%3A%2F%2Fb.example%2F"),
              1);
    ASSERT_EQ(nook->calls().size(), 1u);
    EXPECT_EQ(nook->calls()[0].args[0].toText(), "2940043");
    EXPECT_EQ(tools->calls()[0].args[0].toText(), "com.example.app");
    EXPECT_EQ(android->calls()[0].args[0].toText(), "appplace://app/42");
}

TEST_F(URLHandlingTest, StoreCallsWithoutTheirExtensionDoNothing) {
    NookURLHandler nook;
    NabiURLHandler nabi;
    SnappCloudURLHandler snapp;
    nook.handleURL(SimpleURL::parseString("nookdetails://1"));
    nabi.handleURL(SimpleURL::parseString("nabidetails://com.x"));
    snapp.handleURL(SimpleURL::parseString("appplace://x"));
    EXPECT_EQ(opened(), "");
    // A failing store call is contained.
    auto store = rt::FakeExtensionContext::install("com.vantorra.nook", "NookStore");
    store->throwOn("showProductDetails", "no such product");
    NookURLHandler fresh;
    fresh.handleURL(SimpleURL::parseString("nookdetails://1"));
    EXPECT_EQ(store->callCount("showProductDetails"), 1);
}

}  // namespace
}  // namespace host
