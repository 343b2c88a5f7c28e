/*
 * Runs the static notification and analytics wrappers against fake extension contexts that record
 * each call, then compares the recorded calls, as text and in order, with what is expected. A test
 * installs a fake first, drives the wrapper, and reads the fake afterwards; one test installs
 * none, to cover a missing extension. The wrappers and the extension registry keep their state
 * between calls, so the fixture resets them around every test. One test goes through the whole
 * game wrapper on a stage instead of calling the notification wrapper directly.
 */
#include <memory>

#include "host/PartnerServices.h"
#include "host/amazoninsights/AmazonInsightsExtension.h"
#include "host/notifications/VTNotification.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

// The calls an extension saw, as "name arg,arg".
std::vector<std::string> callsOf(const rt::FakeExtensionContext& fake) {
    std::vector<std::string> out;
    for (const auto& c : fake.calls()) {
        std::string line = c.name;
        // Index 0 gets a space and later ones a comma, so two arguments give "initialize
        // key,secret" and a call without arguments stays a bare name.
        for (std::size_t i = 0; i < c.args.size(); ++i)
            line += (i ? "," : " ") + c.args[i].toText();
        out.push_back(line);
    }
    return out;
}

class NotificationTest : public test::HostFixture {
protected:
    // The base set-up comes first because the route is added to the server that the fixture
    // inherits.
    void SetUp() override {
        HostFixture::SetUp();
        cleanSlate();
        server.route("/api/logStat", 200, "{}");
    }
    void TearDown() override {
        cleanSlate();
        HostFixture::TearDown();
    }
    // Clearing the registry as well as the wrappers matters: a fake left by an earlier test would
    // otherwise answer in the test that expects no extension.
    void cleanSlate() {
        VTNotification::reset();
        AmazonInsightsExtension::reset();
        rt::ExtensionRegistry::clear();
    }
    std::shared_ptr<rt::FakeExtensionContext> notifications() {
        return rt::FakeExtensionContext::install(VTNotification::EXTENSION_ID,
                                                 VTNotification::CONTEXT_TYPE);
    }
    std::shared_ptr<rt::FakeExtensionContext> insights() {
        return rt::FakeExtensionContext::install(AmazonInsightsExtension::EXTENSION_ID,
                                                 AmazonInsightsExtension::CONTEXT_TYPE);
    }
};

TEST_F(NotificationTest, StartUpStartsTheServiceWithItsCheckDelay) {
    // Delays are in milliseconds: 28800000 is 8 * 60 * 60 * 1000, or eight hours. With "nod" set
    // to "true" a second call follows with 0, rather than replacing the first. "not" must be
    // exactly "true": with "yes" nothing is sent, even though "nod" is on.
    struct Case {
        test::Settings settings;
        std::vector<std::string> delays;
    } cases[] = {
        {{{"not", "true"}}, {"setCheckDelay 28800000"}},
        {{{"not", "true"}, {"nod", "true"}}, {"setCheckDelay 28800000", "setCheckDelay 0"}},
        {{{"not", "yes"}, {"nod", "true"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.size());
        // SetUp runs once per test, not per case, so each pass has to clear the game wrapper and
        // the extensions itself.
        VTGameWrapper::reset();
        cleanSlate();
        auto fake = notifications();
        HostServices services;
        PartnerServices::install(services.partners);
        auto settings = c.settings;
        settings.emplace_back(SettingKey::GAME_DATA_SERVER, server.url(""));
        auto stage = rt::Stage::create(600, 1024);
        auto wrapper = VTGameWrapper::create(test::descriptor(settings), services);
        stage->addChild(wrapper);
        // Read straight after the wrapper joins the stage, without running the loop, so the
        // start-up calls must have been made by then.
        auto seen = callsOf(*fake);
        // An empty list means the service never starts, so even initNotifications must be absent.
        if (c.delays.empty()) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        std::vector<std::string> expected{"initNotifications " + VTGameDataAPI::context() + "," +
                                          WrapperTools::getDeviceID()};
        expected.insert(expected.end(), c.delays.begin(), c.delays.end());
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(NotificationTest, AForcedCheckRunsWithNoDelayAndRestoresTheFormerOne) {
    auto fake = notifications();
    EXPECT_EQ(VTNotification::checkDelay(), VTNotification::DELAY_DAY);
    VTNotification::setCheckDelay(VTNotification::DELAY_MINUTE);
    VTNotification::checkNotifications();
    VTNotification::checkNotifications(true);
    EXPECT_EQ(callsOf(*fake), (std::vector<std::string>{"setCheckDelay 60000", "checkNotifications",
                                                        "setCheckDelay 0", "checkNotifications",
                                                        "setCheckDelay 60000"}));
    EXPECT_EQ(VTNotification::checkDelay(), VTNotification::DELAY_MINUTE);

    // A failing extension call is swallowed and the sequence goes on.
    fake->throwOn("checkNotifications", "no service");
    // Three setCheckDelay calls came before this one. The forced check adds two, 0 and then the
    // restored 60000, which makes five although the check between them throws. The single context
    // shows that it is reused across calls.
    VTNotification::checkNotifications(true);
    EXPECT_EQ(VTNotification::checkDelay(), VTNotification::DELAY_MINUTE);
    EXPECT_EQ(fake->callCount("setCheckDelay"), 5);
    EXPECT_EQ(fake->contextsMade, 1);
}

TEST_F(NotificationTest, WithoutTheExtensionNothingHappensAndNoDelayIsRemembered) {
    VTNotification::initNotifications("desktop", "ID");
    VTNotification::setCheckDelay(VTNotification::DELAY_HOUR);
    VTNotification::checkNotifications(true);
    // The hour set above was not kept, since the call had no extension to reach; the default still
    // stands.
    EXPECT_EQ(VTNotification::checkDelay(), VTNotification::DELAY_DAY);

    EXPECT_FALSE(AmazonInsightsExtension::isVariationLoaded("p"));
    // The result is empty, not the fallback "red" that was passed in.
    EXPECT_EQ(AmazonInsightsExtension::getVariationVariable("p", "colour", "red"), std::nullopt);
    AmazonInsightsExtension::initialize("a", "b");
    AmazonInsightsExtension::loadVariations("p");
    AmazonInsightsExtension::recordCustomEvent("e");
}

TEST_F(NotificationTest, AnalyticsCallsPassTheirValuesAndReadTheAnswers) {
    auto fake = insights();
    // Only a real boolean true counts as loaded; the text "true" and the number 1 do not. A
    // variable is turned into text, so 3 becomes "3", and an empty string stays a present value,
    // distinct from no value.
    struct Case {
        rt::Value loadedAnswer;
        bool loaded;
        rt::Value variableAnswer;
        std::optional<std::string> variable;
    } cases[] = {
        {rt::Value(true), true, rt::Value("blue"), "blue"},
        {rt::Value("true"), false, rt::Value(3), "3"},
        {rt::Value(1), false, rt::Value(""), ""},
        {rt::Value(), false, rt::Value(), std::nullopt},
    };
    for (const auto& c : cases) {
        fake->answer("isVariationLoaded", c.loadedAnswer);
        fake->answer("getVariationVariable", c.variableAnswer);
        EXPECT_EQ(AmazonInsightsExtension::isVariationLoaded("proj"), c.loaded);
        EXPECT_EQ(AmazonInsightsExtension::getVariationVariable("proj", "colour", "red"),
                  c.variable);
    }
    fake->throwOn("getVariationVariable", "broken");
    fake->throwOn("isVariationLoaded", "broken");
    EXPECT_EQ(AmazonInsightsExtension::getVariationVariable("proj", "colour"), std::nullopt);
    EXPECT_FALSE(AmazonInsightsExtension::isVariationLoaded("proj"));
    AmazonInsightsExtension::loadVariations("proj");
    AmazonInsightsExtension::recordCustomEvent("level_won");
    auto seen = callsOf(*fake);
    EXPECT_EQ(seen.front(), "isVariationLoaded proj");
    EXPECT_EQ(seen[1], "getVariationVariable proj,colour,red");
    // The loop left eight calls, so this is the ninth of twelve. The omitted fallback is still
    // passed as a third argument with empty text, hence the trailing comma. Calls that throw are
    // recorded too.
    EXPECT_EQ(seen[seen.size() - 4], "getVariationVariable proj,colour,");
    EXPECT_EQ(seen[seen.size() - 3], "isVariationLoaded proj");
    EXPECT_EQ(seen[seen.size() - 2], "loadVariations proj");
    EXPECT_EQ(seen.back(), "recordCustomEvent level_won");
}

TEST_F(NotificationTest, StatusEventsReachTheCallbackThenTheEventHandlerOnce) {
    auto fake = insights();
    std::vector<std::string> order;
    AmazonInsightsExtension::setStatusCallback(
        [&](const std::string& code, const std::string& level) {
            order.push_back("callback " + code + " " + level);
        });
    AmazonInsightsExtension::eventHandler().addEventListener(
        rt::EventType::STATUS, [&](rt::Event& e) {
            // A reference cast throws on a mismatch, so an event of another type cannot pass
            // unnoticed.
            auto& s = dynamic_cast<rt::StatusEvent&>(e);
            order.push_back("event " + s.code + " " + s.level);
        });
    fake->emitStatus("early", "info");  // before initialize: not listened to
    {
        // Initialised from inside a loaded module, which then goes away.
        rt::ScopeGuard module(rt::Scope::create());
        AmazonInsightsExtension::initialize("key", "secret");
        // Both calls reach the extension, yet the status emitted later must arrive once, so the
        // second must not add another listener.
        AmazonInsightsExtension::initialize("key", "secret");
        // Revoking the module's scope must not take the status listener with it, as the next emit
        // still has to be delivered.
        rt::Loop::instance().revokeScope(rt::Scope::current());
    }
    fake->emitStatus("loaded", "ok");
    EXPECT_EQ(order, (std::vector<std::string>{"callback loaded ok", "event loaded ok"}));
    EXPECT_EQ(callsOf(*fake),
              (std::vector<std::string>{"initialize key,secret", "initialize key,secret"}));

    // An empty function removes the callback, while listeners on the event handler keep receiving.
    AmazonInsightsExtension::setStatusCallback({});
    order.clear();
    fake->emitStatus("again", "warn");
    EXPECT_EQ(order, std::vector<std::string>{"event again warn"});
}

}  // namespace
}  // namespace host
