#include <map>
#include <memory>

#include "host/PartnerServices.h"
#include "host/extensions/AppebeeExtension.h"
#include "host/extensions/ExtensionLog.h"
#include "host/extensions/ReferralExtension.h"
#include "host/extensions/ReferralTransmitter.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "runtime/store/LocalStore.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

using rt::test::HttpTestServer;
constexpr const char* KPL = "/api/logInstall";
constexpr const char* APPEBEE = "/ab/web_services/google_play_notification.php";

std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

// The form's fields, decoded once as a receiver's form reader would.
std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t eq = pair.find('=');
        if (!pair.empty())
            fields[percentDecode(pair.substr(0, eq))] =
                eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

std::unique_ptr<HttpTestServer> reportServer(int kplStatus, const std::string& kplBody,
                                             int appebeeStatus, const std::string& appebeeBody) {
    auto s = std::make_unique<HttpTestServer>();
    s->route(KPL, kplStatus, kplBody);
    s->route(APPEBEE, appebeeStatus, appebeeBody);
    return s;
}

std::vector<std::string> paths(const HttpTestServer& s) {
    std::vector<std::string> out;
    for (const auto& seen : s.seen()) out.push_back(seen.method + " " + seen.target);
    return out;
}

class ReferralTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        cleanSlate();
        referral = rt::FakeExtensionContext::install(ReferralExtension::EXTENSION_ID,
                                                     ReferralExtension::CONTEXT_TYPE);
        referral->answer("getDeviceID", rt::Value("RDEV-1"));
        referral->answer("getPackageName", rt::Value("com.example.game"));
        referral->answer("getReferral",
                         rt::Value(rt::ValueList{"utm_source", "x y", "raw_referrer", "a=b&c%"}));
        referral->answer("getReferralTag", rt::Value("appebee"));
    }
    void TearDown() override {
        cleanSlate();
        HostFixture::TearDown();
    }
    void cleanSlate() {
        rt::Http::cancelAll();
        ReferralExtension::reset();
        AppebeeExtension::reset();
        rt::ExtensionRegistry::clear();
        rt::LocalStore::closeAll();
    }
    void useServer(const HttpTestServer& s) {
        ASSERT_TRUE(ALSettings::loadXML(
            test::descriptor({{SettingKey::GAME_DATA_SERVER, s.url("")},
                              {SettingKey::APPEBEE_NOTIFICATION_SERVER, s.url("/ab/")}})));
    }
    // A run of one start, waiting for `expected` reports and their replies.
    void start(HttpTestServer& s, std::size_t expected) {
        useServer(s);
        ReferralExtension::run("amazon");
        ASSERT_TRUE(rt::test::pumpUntil([&] { return s.seen().size() >= expected; }));
        ASSERT_TRUE(rt::test::pumpUntil([] { return rt::Http::pending() == 0; }));
        for (int i = 0; i < 5; ++i) rt::Loop::instance().turn();
        EXPECT_EQ(s.seen().size(), expected);
    }
    // What the device remembers, as the next start reads it.
    bool delivered(const std::string& destination) {
        rt::LocalStore::closeAll();
        return rt::LocalStore::open(ReferralTransmitter::STORE_NAME)->get(destination) ==
               rt::Value(true);
    }
    void restart() {
        rt::LocalStore::closeAll();
        ReferralExtension::reset();
        VTGameDataAPI::reset();
    }

    std::shared_ptr<rt::FakeExtensionContext> referral;
};

TEST_F(ReferralTest, TheFirstStartReportsToBothAndRemembersOnlyAcceptedReplies) {
    struct Case {
        int kplStatus;
        const char* kplBody;
        int appebeeStatus;
        const char* appebeeBody;
        bool kplDelivered, appebeeDelivered;
    } cases[] = {
        {200, "true", 200, "ok", true, true},
        {200, "false", 200, "", false, true},
        {200, "true\n", 200, "anything", false, true},
        // An error status is no delivery, even with the expected text.
        {500, "true", 404, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kplBody) + "/" + c.appebeeBody);
        restart();
        std::filesystem::remove_all(dataDir.path() / "hosttest");
        auto s = reportServer(c.kplStatus, c.kplBody, c.appebeeStatus, c.appebeeBody);
        start(*s, 2);
        EXPECT_EQ(delivered(ReferralExtension::DESTINATION_KPL), c.kplDelivered);
        EXPECT_EQ(delivered(ReferralExtension::DESTINATION_APPEBEE), c.appebeeDelivered);
        auto store = rt::LocalStore::open(ReferralTransmitter::STORE_NAME);
        EXPECT_EQ(store->keys().size(),
                  static_cast<std::size_t>(c.kplDelivered) + c.appebeeDelivered);
    }
}

TEST_F(ReferralTest, TheReportFormEncodesItsFirstFiveValuesTwice) {
    auto s = reportServer(200, "true", 200, "");
    start(*s, 2);
    for (const auto& seen : s->seen()) {
        SCOPED_TRACE(seen.target);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(formFields(seen.body), (std::map<std::string, std::string>{
                                             {"package_name", "com.example.game"},
                                             {"device_id", "RDEV-1"},
                                             {"referral_tag", "appebee"},
                                             {"referral_data", "a%3Db%26c%25"},
                                             {"context", "amazon"},
                                             {"ref_utm_source", "x y"},
                                             {"ref_raw_referrer", "a=b&c%"},
                                         }));
    }
    EXPECT_NE(s->seen()[0].body.find("referral_data=a%253Db%2526c%2525"), std::string::npos);
}

TEST_F(ReferralTest, LaterStartsSendOnlyWhatWasNotDelivered) {
    auto first = reportServer(200, "false", 200, "");
    start(*first, 2);

    restart();
    auto second = reportServer(200, "true", 200, "");
    start(*second, 1);
    EXPECT_EQ(paths(*second), std::vector<std::string>{std::string("POST ") + KPL});
    EXPECT_TRUE(delivered(ReferralExtension::DESTINATION_KPL));

    restart();
    ReferralExtension::setLoggingEnabled(true);
    auto third = reportServer(200, "true", 200, "");
    start(*third, 0);
    EXPECT_EQ(ReferralExtension::getLog(),
              "Running transmitter for kpl\nAlready transmitted succesfully\n"
              "Running transmitter for appebee\nAlready transmitted succesfully");
}

TEST_F(ReferralTest, TheAppebeeReportGoesOnlyForItsOwnTag) {
    struct Case {
        rt::Value tag;
        const char* sentTag;
        const char* mismatch;
    } cases[] = {
        {rt::Value("google"), "google", "Referral tag mismatch: google vs appebee for appebee"},
        {rt::Value("null"), "", "Referral tag mismatch:  vs appebee for appebee"},
        {rt::Value(), "", "Referral tag mismatch:  vs appebee for appebee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.toText());
        restart();
        std::filesystem::remove_all(dataDir.path() / "hosttest");
        referral->answer("getReferralTag", c.tag);
        ReferralExtension::setLoggingEnabled(true);
        auto s = reportServer(200, "true", 200, "");
        start(*s, 1);
        ASSERT_EQ(paths(*s), std::vector<std::string>{std::string("POST ") + KPL});
        EXPECT_EQ(formFields(s->seen()[0].body)["referral_tag"], c.sentTag);
        EXPECT_NE(ReferralExtension::getLog().find(c.mismatch), std::string::npos)
            << ReferralExtension::getLog();
        EXPECT_FALSE(delivered(ReferralExtension::DESTINATION_APPEBEE));
    }
}

TEST_F(ReferralTest, CallsGiveTheirFallbacksWithoutTheExtensionOrWhenTheyFail) {
    auto s = reportServer(200, "true", 200, "");
    useServer(*s);

    rt::ExtensionRegistry::clear();
    ReferralExtension::reset();
    EXPECT_EQ(ReferralExtension::getReferralTag(), "");
    EXPECT_EQ(ReferralExtension::getReferral(), std::nullopt);
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x0000000-00000000");
    EXPECT_EQ(ReferralExtension::getPackageName(), "unknown(1)");
    ReferralExtension::setLoggingEnabled(true);  // only the flag
    ReferralExtension::log({"a", "b"});
    EXPECT_EQ(ReferralExtension::getLog(), "a b");
    ReferralExtension::run("amazon");
    for (int i = 0; i < 10; ++i) rt::Loop::instance().turn();
    EXPECT_TRUE(s->seen().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "hosttest"));

    auto failing = rt::FakeExtensionContext::install(ReferralExtension::EXTENSION_ID,
                                                     ReferralExtension::CONTEXT_TYPE);
    for (const char* name : {"getReferralTag", "getReferral", "getDeviceID", "getPackageName"})
        failing->throwOn(name, "boom");
    ReferralExtension::reset();
    EXPECT_EQ(ReferralExtension::getReferralTag(), "unknown(2)");
    EXPECT_EQ(ReferralExtension::getReferral(),
              (ReferralExtension::Referral{{"transmitted", "false"}}));
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x100000-00000000");
    EXPECT_EQ(ReferralExtension::getPackageName(), "unknown(2)");
    start(*s, 1);
    EXPECT_EQ(formFields(s->seen()[0].body), (std::map<std::string, std::string>{
                                                 {"package_name", "unknown(2)"},
                                                 {"device_id", "x100000-00000000"},
                                                 {"referral_tag", "unknown(2)"},
                                                 {"referral_data", ""},
                                                 {"context", "amazon"},
                                                 {"ref_transmitted", "false"},
                                             }));
    EXPECT_EQ(failing->callCount("getReferral"), 3);  // once above, once per report
}

TEST_F(ReferralTest, WithoutAddressesNothingIsSentAndEachIsLoggedOnce) {
    ASSERT_TRUE(ALSettings::loadXML(test::descriptor({})));
    rt::LogCapture log;
    ReferralExtension::run("amazon");
    ReferralExtension::run("amazon");
    for (int i = 0; i < 10; ++i) rt::Loop::instance().turn();
    EXPECT_EQ(rt::Http::pending(), 0u);
    EXPECT_TRUE(server.seen().empty());
    EXPECT_EQ(log.count("no game-data server set"), 1);
    EXPECT_EQ(log.count("no Appebee notification server set"), 1);
    EXPECT_FALSE(delivered(ReferralExtension::DESTINATION_KPL));
}

TEST_F(ReferralTest, TheLogKeepsOnlyItsNewestEntries) {
    ExtensionLog log;
    log.log({"off"});
    EXPECT_EQ(log.getLog(), "");
    log.setEnabled(true);
    for (const char* line : {"one", "two", "three"}) log.log({line, "x"});
    EXPECT_EQ(log.getLog(2), "two x\nthree x");
    EXPECT_EQ(log.getLog(), "two x\nthree x");  // dropped for good
    EXPECT_EQ(log.getLog(0), "");
}

TEST_F(ReferralTest, StartUpReportsAndHandsTheReferralDeviceIdToTheDataServer) {
    rt::ExtensionRegistry::clear();
    auto fresh = rt::FakeExtensionContext::install(ReferralExtension::EXTENSION_ID,
                                                   ReferralExtension::CONTEXT_TYPE);
    fresh->answer("getDeviceID", rt::Value("RDEV-2"));
    fresh->answer("getReferralTag", rt::Value("google"));
    auto appebee = rt::FakeExtensionContext::install(AppebeeExtension::EXTENSION_ID,
                                                     AppebeeExtension::CONTEXT_TYPE);
    server.route(KPL, 200, "true");
    server.route("/api/logStat", 200, "{}");

    HostServices services;
    PartnerServices::install(services.partners);
    auto stage = rt::Stage::create(600, 1024);
    auto wrapper = VTGameWrapper::create(
        test::descriptor({{SettingKey::GAME_DATA_SERVER, server.url("")}, {"apb", "x"}}), services);
    stage->addChild(wrapper);
    ASSERT_TRUE(rt::test::pumpUntil([&] {
        for (const auto& seen : server.seen())
            if (seen.target == KPL) return true;
        return false;
    }));
    EXPECT_EQ(VTGameDataAPI::deviceId(), "RDEV-2");
    for (const auto& seen : server.seen()) {
        if (seen.target != KPL) continue;
        EXPECT_EQ(formFields(seen.body)["context"], VTGameDataAPI::context());
        EXPECT_EQ(formFields(seen.body)["device_id"], "RDEV-2");
    }
    ASSERT_EQ(appebee->callCount("setLogging"), 1);
    EXPECT_EQ(appebee->calls()[0].args, rt::ValueList{rt::Value(true)});
    ASSERT_TRUE(rt::test::pumpUntil([] { return rt::Http::pending() == 0; }));
}

}  // namespace
}  // namespace host
