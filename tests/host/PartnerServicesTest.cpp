#include <memory>
#include <set>

#include "host/PartnerServices.h"
#include "host/amazoninsights/AmazonInsightsExtension.h"
#include "host/apis/VTCoinsAPI.h"
#include "host/notifications/VTNotification.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/HostingFixture.h"

namespace host {
namespace {

// The game's host methods over the partner bridges, called by name as the game does.
class PartnerServicesTest : public test::HostingFixture {
protected:
    void SetUp() override {
        HostingFixture::SetUp();
        cleanSlate();
        PartnerServices::install(partners);
    }
    void TearDown() override {
        cleanSlate();
        HostingFixture::TearDown();
    }
    void cleanSlate() {
        rt::Http::cancelAll();
        VTCoinsAPI::reset();
        VTNotification::reset();
        AmazonInsightsExtension::reset();
        rt::ExtensionRegistry::clear();
    }
    rt::Value call(GameWrapper& w, const std::string& name, rt::ValueList args = {}) {
        rt::Value host = w.hostObject();
        auto it = host.object().find(name);
        if (it == host.object().end()) return rt::Value("<missing>");
        return it->second.call(args);
    }
    std::vector<std::string> targets() {
        std::vector<std::string> out;
        for (const auto& s : server.seen()) out.push_back(s.target);
        return out;
    }

    HostPartners partners;
};

TEST_F(PartnerServicesTest, CoinsStartLogsInAndClaimsTheInstallReward) {
    server.route("/api/getCurrencySchemas", 200, R"([{"currency":"gold","prefix":"G"}])");
    server.route("/api/loginFromDevice", 200,
                 R"({"auth_hash":"H1","username":"ann","device_id":"D9"})");
    server.route("/api/balance", 200, "[]");
    server.route("/api/getInstalledApps", 200, R"([{"app_id":"com.example.game"}])");
    server.route("/api/grantAppInstall", 200,
                 R"({"apps":[{"app_id":"com.example.game"}],"balance":[]})");
    server.route("/api/grantCurrency", 200, R"({"ok":1})");
    ASSERT_TRUE(
        ALSettings::loadXML(test::descriptor({{SettingKey::COINS_SERVER, server.url("")}})));
    auto w = makeWrapper(partners);
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("Guest"));

    call(*w, "coinsInit", {"com.example.game", 5});
    ASSERT_TRUE(rt::test::pumpUntil([&] { return server.seen().size() >= 5; }));
    // Requests on their way at once arrive in any order. The reward goes out
    // at login even for an app the account already lists: that list comes later.
    auto seen = targets();
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
              (std::set<std::string>{
                  "/api/getCurrencySchemas?",
                  "/api/loginFromDevice?device=" + WrapperTools::getDeviceID(),
                  "/api/grantAppInstall?device=D9&auth=H1&app_id=com.example.game&game_id=5",
                  "/api/balance?device=D9&auth=H1", "/api/getInstalledApps?device=D9&auth=H1"}));
    EXPECT_EQ(call(*w, "coinsGetLoggedIn"), rt::Value(true));
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("ann"));

    rt::Value reply;
    call(*w, "coinsGrant",
         {"gold", 3, "bonus", "level", rt::Value(rt::Callback([&](const rt::ValueList& a) {
              reply = a.empty() ? rt::Value() : a[0];
              return rt::Value();
          }))});
    ASSERT_TRUE(rt::test::pumpUntil([&] { return reply.isObject(); }));
    EXPECT_EQ(reply.object().at("ok"), rt::Value(1));
}

TEST_F(PartnerServicesTest, AnalyticsAndNotificationsPassThrough) {
    auto insights = rt::FakeExtensionContext::install(AmazonInsightsExtension::EXTENSION_ID,
                                                      AmazonInsightsExtension::CONTEXT_TYPE);
    insights->answer("isVariationLoaded",
                     [](const rt::ValueList& a) { return rt::Value(a[0].toText() == "loaded"); });
    insights->answer("getVariationVariable", rt::Value("blue"));
    auto notes = rt::FakeExtensionContext::install(VTNotification::EXTENSION_ID,
                                                   VTNotification::CONTEXT_TYPE);
    auto w = makeWrapper(partners);

    call(*w, "insightsLoadAB", {"loaded"});
    call(*w, "insightsLoadAB", {"fresh"});
    EXPECT_EQ(insights->callCount("loadVariations"), 1);
    EXPECT_EQ(insights->calls().back().args, rt::ValueList{rt::Value("fresh")});
    EXPECT_EQ(call(*w, "insightsIsABLoaded", {"loaded"}), rt::Value(true));
    EXPECT_EQ(call(*w, "insightsGetABVariable", {"p", "colour"}), rt::Value("blue"));
    // An extension that gives no answer gives the game no text, not "".
    insights->answer("getVariationVariable", rt::Value());
    EXPECT_EQ(call(*w, "insightsGetABVariable", {"p", "colour", "red"}), rt::Value());
    call(*w, "insightsEvent", {"won"});
    EXPECT_EQ(insights->callCount("recordCustomEvent"), 1);

    call(*w, "initNotifications");
    call(*w, "checkNotifications", {true});
    std::vector<std::string> seen;
    for (const auto& c : notes->calls())
        seen.push_back(c.name + (c.args.empty() ? "" : " " + c.args.back().toText()));
    EXPECT_EQ(seen, (std::vector<std::string>{"initNotifications " + WrapperTools::getDeviceID(),
                                              "setCheckDelay 86400000", "setCheckDelay 0",
                                              "checkNotifications", "setCheckDelay 86400000"}));
}

}  // namespace
}  // namespace host
