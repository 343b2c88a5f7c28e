#include <memory>
#include <set>

#include "host/apis/VTCoinsAPI.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

using rt::test::HttpTestServer;

constexpr const char* LOGIN_REPLY =
    R"({"auth_hash":"H1","username":"ann","device_id":"DEV-9","level":3})";

// A coins server answering every method; `first` routes win over the usual ones.
std::unique_ptr<HttpTestServer> coinsServer(
    const std::vector<std::tuple<std::string, int, std::string>>& first = {}) {
    auto s = std::make_unique<HttpTestServer>();
    for (const auto& [path, status, body] : first) s->route(path, status, body);
    s->route("/api/loginFromDevice", 200, LOGIN_REPLY);
    s->route("/api/balance", 200,
             R"([{"currency_id":1,"amount":50},{"currency_id":"gems","amount":7}])");
    s->route("/api/getInstalledApps", 200, R"([{"app_id":"a1"}])");
    s->route("/api/grantCurrency", 200, R"({"ok":true})");
    s->route("/api/spendCurrency", 200, R"({"ok":true})");
    s->route("/api/grantAppInstall", 200,
             R"({"apps":[{"app_id":"a1"},{"app_id":"a2"}],)"
             R"("balance":[{"currency_id":1,"amount":60}]})");
    s->route("/api/getCurrencySchemas", 200,
             R"([{"currency":"gold","prefix":"G ","suffix":"!"},{"currency":"gems","prefix":"",)"
             R"("suffix":" gems"}])");
    return s;
}

std::vector<std::string> targets(const HttpTestServer& s) {
    std::vector<std::string> out;
    for (const auto& seen : s.seen()) out.push_back(seen.target);
    return out;
}

class VTCoinsAPITest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        VTCoinsAPI::reset();
    }
    void TearDown() override {
        VTCoinsAPI::reset();
        HostFixture::TearDown();
    }
    void useServer(const std::string& base) {
        ASSERT_TRUE(ALSettings::loadXML(test::descriptor({{SettingKey::COINS_SERVER, base}})));
    }
    // Logs in on `s` and waits until the balance and the apps have arrived.
    void logIn(HttpTestServer& s, std::int32_t gameId = 42) {
        useServer(s.url(""));
        int balances = 0, appsUpdates = 0;
        VTCoinsAPI::setOnBalanceChange([&] { ++balances; });
        VTCoinsAPI::setOnAppsChange([&] { ++appsUpdates; });
        VTCoinsAPI::loginFromDevice("DEV-1", gameId);
        ASSERT_TRUE(rt::test::pumpUntil([&] { return balances == 1 && appsUpdates == 1; }));
        VTCoinsAPI::setOnBalanceChange({});
        VTCoinsAPI::setOnAppsChange({});
    }
    void pumpALittle() {
        for (int i = 0; i < 20; ++i) rt::Loop::instance().turn();
    }
};

TEST_F(VTCoinsAPITest, NothingThatNeedsALoginIsSentBeforeOne) {
    auto s = coinsServer({{"/api/loginFromDevice", 200, R"({"error":"unknown device"})"}});
    useServer(s->url(""));
    int callbacks = 0;
    auto count = [&](const rt::Value&) { ++callbacks; };
    std::function<void()> operations[] = {
        [&] { VTCoinsAPI::grantCurrency("gold", 5, "r", "t", count, count); },
        [&] { VTCoinsAPI::spendCurrency("gold", 5, "r", "t", count, count); },
        [] { VTCoinsAPI::requestBalance(); },
        [] { VTCoinsAPI::getInstalledApps(); },
        [] { VTCoinsAPI::grantAppInstall("a1"); },
    };
    for (auto& op : operations) op();
    pumpALittle();
    EXPECT_TRUE(s->seen().empty());

    // A refused login leaves the client logged out, so they stay unsent.
    bool authed = false;
    VTCoinsAPI::setOnAuth([&](const rt::Value&) { authed = true; });
    VTCoinsAPI::loginFromDevice("DEV-1", 7);
    ASSERT_TRUE(rt::test::pumpUntil([&] { return s->seen().size() == 1; }));
    pumpALittle();
    EXPECT_FALSE(VTCoinsAPI::loggedIn());
    EXPECT_FALSE(authed);
    for (auto& op : operations) op();
    pumpALittle();
    EXPECT_EQ(s->seen().size(), 1u);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(VTCoinsAPITest, LoginRecordsTheAccountThenFetchesBalanceAndApps) {
    auto s = coinsServer();
    useServer(s->url("") + "/");
    EXPECT_EQ(VTCoinsAPI::gameId(), 1);
    std::vector<std::string> order;
    VTCoinsAPI::setOnAuth([&](const rt::Value& reply) {
        order.push_back("auth " + reply.object().at("level").toText() + " " +
                        std::to_string(s->seen().size()));
    });
    VTCoinsAPI::setOnBalanceChange([&] { order.push_back("balance"); });
    VTCoinsAPI::setOnAppsChange([&] { order.push_back("apps"); });
    VTCoinsAPI::loginFromDevice("DEV 1&auth=x", 42);
    ASSERT_TRUE(rt::test::pumpUntil([&] { return order.size() == 3; }));

    // The login carries only the device; what follows uses the reply's account.
    auto seen = targets(*s);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "/api/loginFromDevice?device=DEV%201%26auth%3Dx");
    EXPECT_EQ((std::set<std::string>{seen[1], seen[2]}),
              (std::set<std::string>{"/api/balance?device=DEV-9&auth=H1",
                                     "/api/getInstalledApps?device=DEV-9&auth=H1"}));
    EXPECT_EQ(order[0], "auth 3 1");
    EXPECT_TRUE(VTCoinsAPI::loggedIn());
    EXPECT_EQ(VTCoinsAPI::auth(), "H1");
    EXPECT_EQ(VTCoinsAPI::username(), "ann");
    EXPECT_EQ(VTCoinsAPI::deviceId(), "DEV-9");
    EXPECT_EQ(VTCoinsAPI::userObject().object().at("level"), rt::Value(3));
    EXPECT_EQ(VTCoinsAPI::gameId(), 42);
    EXPECT_EQ(VTCoinsAPI::balance().at("1"), rt::Value(50));
    EXPECT_EQ(VTCoinsAPI::balance().at("gems"), rt::Value(7));
    EXPECT_EQ(VTCoinsAPI::apps(), std::vector<std::string>{"a1"});
}

TEST_F(VTCoinsAPITest, GrantsAndSpendsCarryTheAccountAndAskForTheBalanceAfter) {
    auto s = coinsServer();
    logIn(*s, 42);
    std::size_t before = s->seen().size();
    std::vector<rt::Value> successes;
    VTCoinsAPI::grantCurrency("gold", -5, "level won&x=1", "t 1",
                              [&](const rt::Value& v) { successes.push_back(v); });
    VTCoinsAPI::spendCurrency("gold", 3, "hint", "button",
                              [&](const rt::Value& v) { successes.push_back(v); });
    ASSERT_TRUE(rt::test::pumpUntil([&] { return s->seen().size() == before + 4; }));
    ASSERT_TRUE(rt::test::pumpUntil([&] { return successes.size() == 2; }));
    EXPECT_EQ(successes[0].object().at("ok"), rt::Value(true));
    auto seen = targets(*s);
    std::multiset<std::string> sent(seen.begin() + before, seen.end());
    EXPECT_EQ(sent, (std::multiset<std::string>{
                        "/api/grantCurrency?device=DEV-9&auth=H1&currency=gold&amount=-5"
                        "&reason=level%20won%26x%3D1&trigger=t%201&game_id=42",
                        "/api/spendCurrency?device=DEV-9&auth=H1&currency=gold&amount=3"
                        "&reason=hint&trigger=button&game_id=42",
                        "/api/balance?device=DEV-9&auth=H1", "/api/balance?device=DEV-9&auth=H1"}));
}

TEST_F(VTCoinsAPITest, FailedGrantsAndSpendsStillAskForTheBalance) {
    struct Case {
        const char* method;
        int status;
        const char* body;
        bool failure;       // the failure callback runs
        const char* error;  // its "error" member
    } cases[] = {
        {"grantCurrency", 200, R"({"error":"over limit","code":9})", true, "over limit"},
        {"spendCurrency", 200, R"({"error":"not enough"})", true, "not enough"},
        {"spendCurrency", 500, R"(oops)", true, "HTTP status 500"},
        {"grantCurrency", 200, "not json", false, ""},
        {"grantCurrency", 200, R"({"error":null,"ok":1})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.body);
        rt::Http::cancelAll();
        VTCoinsAPI::reset();
        auto s = coinsServer({{std::string("/api/") + c.method, c.status, c.body}});
        logIn(*s);
        std::size_t before = s->seen().size();
        int successes = 0, failures = 0;
        rt::Value details;
        auto ok = [&](const rt::Value&) { ++successes; };
        auto failed = [&](const rt::Value& v) {
            ++failures;
            details = v;
        };
        if (std::string(c.method) == "grantCurrency") {
            VTCoinsAPI::grantCurrency("gold", 1, "r", "t", ok, failed);
        } else {
            VTCoinsAPI::spendCurrency("gold", 1, "r", "t", ok, failed);
        }
        ASSERT_TRUE(rt::test::pumpUntil([&] { return s->seen().size() > before; }));
        pumpALittle();
        if (c.failure) {
            ASSERT_TRUE(rt::test::pumpUntil([&] { return failures == 1; }));
            EXPECT_EQ(details.object().at("error").toText(), c.error);
            // The whole reply, not only its error.
            EXPECT_EQ(details.object().count("code") == 1,
                      std::string(c.body).find("code") != std::string::npos);
            ASSERT_TRUE(rt::test::pumpUntil([&] { return s->seen().size() == before + 2; }));
            EXPECT_EQ(s->seen().back().target, "/api/balance?device=DEV-9&auth=H1");
            EXPECT_EQ(successes, 0);
        } else if (std::string(c.body) == "not json") {
            EXPECT_EQ(failures + successes, 0);
            EXPECT_EQ(s->seen().size(), before + 1);
        } else {
            // An "error" member without a value is no failure.
            ASSERT_TRUE(rt::test::pumpUntil([&] { return successes == 1; }));
            EXPECT_EQ(failures, 0);
        }
    }
}

TEST_F(VTCoinsAPITest, ASpendThatFailsOnTheWayGivesTheErrorText) {
    auto s = coinsServer();
    logIn(*s);
    // The server goes away after the login.
    rt::test::LoopbackPort gone(rt::test::LoopbackPort::Mode::Refusing);
    useServer(gone.url("http"));
    rt::LogCapture log;
    rt::Value details;
    bool failed = false, succeeded = false;
    VTCoinsAPI::spendCurrency(
        "gold", 1, "r", "t", [&](const rt::Value&) { succeeded = true; },
        [&](const rt::Value& v) {
            failed = true;
            details = v;
        });
    ASSERT_TRUE(rt::test::pumpUntil([&] { return failed; }));
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(details.isObject());
    EXPECT_FALSE(details.object().at("error").toText().empty());
    // The balance was asked for again, and the auth hash stays out of the log.
    ASSERT_TRUE(rt::test::pumpUntil([&] { return log.contains("/api/balance failed"); }));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("H1"), std::string::npos) << line;
}

TEST_F(VTCoinsAPITest, InstallRewardReplacesAppsAndUpdatesOnlyTheListedBalances) {
    auto s = coinsServer();
    logIn(*s);
    int balances = 0, appsUpdates = 0;
    VTCoinsAPI::setOnBalanceChange([&] { ++balances; });
    VTCoinsAPI::setOnAppsChange([&] { ++appsUpdates; });
    std::size_t before = s->seen().size();

    VTCoinsAPI::grantAppInstall("a1");  // already rewarded
    VTCoinsAPI::grantAppInstall("a&2");
    ASSERT_TRUE(rt::test::pumpUntil([&] { return balances == 1 && appsUpdates == 1; }));
    ASSERT_EQ(s->seen().size(), before + 1);
    EXPECT_EQ(s->seen().back().target,
              "/api/grantAppInstall?device=DEV-9&auth=H1&app_id=a%262&game_id=42");
    EXPECT_EQ(VTCoinsAPI::apps(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(VTCoinsAPI::balance().at("1"), rt::Value(60));
    EXPECT_EQ(VTCoinsAPI::balance().at("gems"), rt::Value(7));

    VTCoinsAPI::grantAppInstall("a2");
    pumpALittle();
    EXPECT_EQ(s->seen().size(), before + 1);
}

TEST_F(VTCoinsAPITest, CurrencySchemasFormatAmounts) {
    auto s = coinsServer();
    useServer(s->url(""));
    EXPECT_EQ(VTCoinsAPI::formatCurrency("gold", "5"), "5");
    VTCoinsAPI::getCurrencySchemas();
    ASSERT_TRUE(rt::test::pumpUntil([] { return VTCoinsAPI::currencies().size() == 2; }));
    EXPECT_EQ(targets(*s), std::vector<std::string>{"/api/getCurrencySchemas?"});
    struct Case {
        const char* currency;
        const char* text;
        const char* expected;
    } cases[] = {
        {"gold", "12", "G 12!"}, {"gems", "3", "3 gems"}, {"silver", "4", "4"}, {"", "", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VTCoinsAPI::formatCurrency(c.currency, c.text), c.expected) << c.currency;

    // A later reply rebuilds the whole table.
    HttpTestServer other;
    other.route("/api/getCurrencySchemas", 200, R"([{"currency":"gems","prefix":"#"}])");
    useServer(other.url(""));
    VTCoinsAPI::getCurrencySchemas();
    ASSERT_TRUE(rt::test::pumpUntil([] { return VTCoinsAPI::currencies().size() == 1; }));
    EXPECT_EQ(VTCoinsAPI::formatCurrency("gold", "12"), "12");
    EXPECT_EQ(VTCoinsAPI::formatCurrency("gems", "3"), "#3");
}

TEST_F(VTCoinsAPITest, WithoutAServerNothingIsSentAndThatIsLoggedOnce) {
    ASSERT_TRUE(ALSettings::loadXML(test::descriptor({})));
    rt::LogCapture log;
    VTCoinsAPI::getCurrencySchemas();
    VTCoinsAPI::loginFromDevice("DEV-1", 3);
    pumpALittle();
    EXPECT_EQ(rt::Http::pending(), 0u);
    EXPECT_FALSE(VTCoinsAPI::loggedIn());
    EXPECT_EQ(log.count("no coins server set"), 1);
}

}  // namespace
}  // namespace host
