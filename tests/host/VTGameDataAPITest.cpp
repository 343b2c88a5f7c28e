/*
 * Drives the static game-data client against a local HTTP server and compares the exact request
 * targets, the handler each reply reaches and the ids used while a launcher hosts other games.
 * SetUp() registers the routes and initialises the client, so a test can send straight away and
 * read the recorded targets back through requests(). The client keeps its ids and launcher state
 * between calls, so a test that needs another starting point calls reset() or init() again.
 * Replies arrive asynchronously: a test must pump the event loop before it looks at its counters.
 */
#include <algorithm>

#include "runtime/data/Json.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

class VTGameDataAPITest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        load({});
        server.route("/api/logStat", 200, "{\"ok\":true}");
        server.route("/api/subscribe", 200, "{\"ok\":true}");
        VTGameDataAPI::init("com.example.game", "DEV-1", "amazon");
    }
    // Counts calls instead of setting flags, so a handler run twice for one reply fails the
    // comparison as surely as one that never ran.
    struct Outcome {
        int successes = 0, errors = 0;
        rt::Value last;
    };
    // The handler captures the Outcome by reference, so the Outcome has to live until the request
    // has been answered. The tests therefore pump before theirs leaves scope.
    static VTGameDataAPI::Handler success(Outcome& o) {
        return [&o](const rt::Value& v) {
            ++o.successes;
            o.last = v;
        };
    }
    static VTGameDataAPI::Handler error(Outcome& o) {
        return [&o](const rt::Value& v) {
            ++o.errors;
            o.last = v;
        };
    }
};

TEST_F(VTGameDataAPITest, QueriesCarryTheClientsValuesAndEncodeEachOne) {
    struct Case {
        // Each value is escaped on its own: "a&b=c d" becomes a%26b%3Dc%20d, and the "&stat=1"
        // inside the email stays part of the email instead of adding a parameter. Non-ASCII text
        // is escaped byte by byte, so the two UTF-8 bytes of the "o" with dots give %C3%B6. A
        // missing or empty optional value leaves its parameter out.
        std::function<bool()> send;
        const char* target;
    } cases[] = {
        {[] { return VTGameDataAPI::logStat(7, "com.example.other"); },
         "/api/logStat?game_id=com.example.game&device=DEV-1&context=amazon&stat=7"
         "&data=com.example.other"},
        {[] { return VTGameDataAPI::logStat(8); },
         "/api/logStat?game_id=com.example.game&device=DEV-1&context=amazon&stat=8"},
        {[] { return VTGameDataAPI::logStat(-3, "a&b=c d"); },
         "/api/logStat?game_id=com.example.game&device=DEV-1&context=amazon&stat=-3"
         "&data=a%26b%3Dc%20d"},
        {[] { return VTGameDataAPI::subscribe("me+x@example.com&stat=1", ""); },
         "/api/subscribe?game_id=com.example.game&device=DEV-1&context=amazon"
         "&email=me%2Bx%40example.com%26stat%3D1"},
        {[] { return VTGameDataAPI::subscribe("a@b.c", "J\xC3\xB6rg = \"x\""); },
         "/api/subscribe?game_id=com.example.game&device=DEV-1&context=amazon&email=a%40b.c"
         "&name=J%C3%B6rg%20%3D%20%22x%22"},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.send());
        // The recorded list grows across rows. Waiting for the nth request before sending the next
        // makes back() the target of the current row.
        auto seen = requests(++n);
        ASSERT_EQ(seen.size(), n);
        EXPECT_EQ(seen.back(), c.target);
    }
}

TEST_F(VTGameDataAPITest, RepliesGoToTheRightHandler) {
    struct Case {
        int status;
        std::string body;
        // An "error" member decides for the error handler even under status 200, while an array
        // counts as a success. Rows with 0, 0 expect neither handler to run, which is what a body
        // that does not parse leads to.
        int successes, errors;
    } cases[] = {
        {200, "{\"ok\":true}", 1, 0},
        {200, "{\"error\":\"bad stat\",\"code\":4}", 0, 1},
        {200, "[1,2]", 1, 0},
        {200, "not json", 0, 0},
        {500, "{\"error\":\"server\"}", 0, 1},
        // Malformed by its depth, and read without recursion.
        {200, std::string(2'000'000, '[') + std::string(2'000'000, ']'), 0, 0},
    };
    for (const auto& c : cases) {
        // Routes cannot be replaced: one server per reply.
        rt::test::HttpTestServer replying;
        replying.route("/api/logStat", c.status, c.body);
        // The client was initialised in SetUp(), yet it follows the new server address without
        // another init().
        ALSettings::loadXML(test::descriptor({{SettingKey::GAME_DATA_SERVER, replying.url("/")}}));
        Outcome o;
        ASSERT_TRUE(VTGameDataAPI::logStat(1, "", success(o), error(o)));
        // The 0, 0 rows have no handler call to wait for, so the wait is for the request itself.
        // The extra turns let late handler calls show up before the counts are compared.
        rt::test::pumpUntil([&] { return rt::Http::pending() == 0; });
        pumpTurns();
        EXPECT_EQ(o.successes, c.successes) << c.body.substr(0, 40);
        EXPECT_EQ(o.errors, c.errors) << c.body.substr(0, 40);
        // The guard also protects the dereference below: rows whose body cannot be parsed expect
        // no errors and so do not get there.
        if (c.errors) {
            // The whole reply, not only its message.
            EXPECT_EQ(rt::Json::stringify(o.last), rt::Json::stringify(*rt::Json::parse(c.body)));
        }
    }
}

TEST_F(VTGameDataAPITest, NetworkFailuresReachOnErrorWithAnErrorMember) {
    rt::test::LoopbackPort refusing(rt::test::LoopbackPort::Mode::Refusing);
    ALSettings::loadXML(test::descriptor({{SettingKey::GAME_DATA_SERVER, refusing.url("http")}}));
    Outcome o;
    ASSERT_TRUE(VTGameDataAPI::subscribe("a@b.c", "", success(o), error(o)));
    // No server reply exists here, so the client has to build the error value itself. It has the
    // same shape as a server's error reply, an object with "error", and one handler can serve
    // both.
    ASSERT_TRUE(rt::test::pumpUntil([&] { return o.errors == 1; }));
    EXPECT_EQ(o.successes, 0);
    ASSERT_TRUE(o.last.isObject());
    EXPECT_TRUE(o.last.object().count("error"));
    // Without handlers a failure is simply lost.
    EXPECT_TRUE(VTGameDataAPI::logStat(1));
    rt::test::pumpUntil([&] { return rt::Http::pending() == 0; });
}

TEST_F(VTGameDataAPITest, NothingIsSentBeforeInitOrWithoutAServer) {
    // Undoes the init() from SetUp(). Each refused call logs its own message here, hence a count
    // of 2, whereas the missing server below is logged once for two calls.
    VTGameDataAPI::reset();
    {
        rt::LogCapture log;
        EXPECT_FALSE(VTGameDataAPI::logStat(1));
        EXPECT_FALSE(VTGameDataAPI::subscribe("a@b.c"));
        EXPECT_EQ(log.count(VTGameDataAPI::NOT_INITIALIZED), 2);
    }
    ALSettings::loadXML(test::descriptor({{"ctx", "desktop"}}));
    VTGameDataAPI::init("g", "d", "desktop");
    rt::LogCapture log;
    EXPECT_FALSE(VTGameDataAPI::logStat(1));
    EXPECT_FALSE(VTGameDataAPI::logStat(36, "secret-ish"));
    EXPECT_EQ(log.count("no game-data server"), 1);  // said once
    EXPECT_EQ(rt::Http::pending(), 0u);
    pumpTurns();
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(VTGameDataAPITest, TheLauncherAccountsEachHostedGamesTime) {
    // The fourth argument makes this client the launcher, which turns the accounting on.
    VTGameDataAPI::init("com.example.launcher", "DEV-1", "amazon", true);
    clock->set(1000);
    VTGameDataAPI::comboGameLoaded("com.example.one");
    EXPECT_EQ(VTGameDataAPI::gameId(), "com.example.one");
    VTGameDataAPI::logStat(8);
    // 61900 on the clock is reported as 61: the amount is divided by 1000 and the rest dropped,
    // not rounded up to 62.
    clock->advance(61900);
    VTGameDataAPI::unloadComboGame();
    EXPECT_EQ(VTGameDataAPI::gameId(), "com.example.launcher");
    VTGameDataAPI::unloadComboGame();  // nothing hosted: no second report

    // A game left without its quit request keeps its id until the next handshake.
    VTGameDataAPI::comboGameLoaded("com.example.two");
    VTGameDataAPI::comboGameLoaded("com.example.three");
    // Requests run side by side: the server may see them in any order.
    auto seen = requests(5);
    std::sort(seen.begin(), seen.end());
    const std::string common = "&device=DEV-1&context=amazon&stat=";
    // Statistic 31 is sent before the id changes, so it carries the id of whoever was current: the
    // launcher for "one" and "two", but "two" for "three". Statistic 32 goes out under the
    // launcher's id with the game and its time. "two" was never unloaded and so has no 32.
    std::vector<std::string> expected{
        "/api/logStat?game_id=com.example.launcher" + common + "31&data=com.example.one",
        "/api/logStat?game_id=com.example.one" + common + "8",
        "/api/logStat?game_id=com.example.launcher" + common + "32&data=com.example.one%2C61",
        "/api/logStat?game_id=com.example.launcher" + common + "31&data=com.example.two",
        "/api/logStat?game_id=com.example.two" + common + "31&data=com.example.three",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
}

TEST_F(VTGameDataAPITest, OutsideTheLauncherAccountingDoesNothing) {
    // SetUp() called init() without the launcher argument, so neither call may change the id or
    // send a statistic.
    VTGameDataAPI::comboGameLoaded("com.example.one");
    VTGameDataAPI::unloadComboGame();
    EXPECT_EQ(VTGameDataAPI::gameId(), "com.example.game");
    pumpTurns();
    EXPECT_TRUE(server.seen().empty());
}

}  // namespace
}  // namespace host
