#include <gtest/gtest.h>

#include <set>

#include "host/PartnerTable.h"
#include "host/vtgamewrapper/GameCommand.h"
#include "host/vtgamewrapper/GameWrapper.h"
#include "host/vtgamewrapper/gameservices/NullGameService.h"
#include "tests/host/FakeGameService.h"

namespace host {
namespace {

using Table = PartnerTable<IGameServicesAPI, int>;

TEST(PartnerTableTest, ARowThatDeclinesOrNoRowGivesTheNullPartnerAndSaysWhatWasAsked) {
    std::vector<int> asked;
    Table table("game service", [](int) { return std::make_shared<NullGameService>(); },
                {{"made",
                  [&](int n) {
                      asked.push_back(n);
                      return std::make_shared<test::FakeGameService>();
                  }},
                 {"declines", [&](int n) {
                      asked.push_back(n);
                      return std::shared_ptr<IGameServicesAPI>();
                  }}});
    struct Case {
        const char* name;
        const char* serviceName;
        bool traced;
    } cases[] = {
        {"made", test::FakeGameService::NAME, false},
        {"declines", NullGameService::NAME, true},
        {"missing", NullGameService::NAME, true},
    };
    for (const auto& c : cases) {
        rt::LogCapture capture;
        auto service = table.choose(c.name, 7);
        ASSERT_TRUE(service) << c.name;
        EXPECT_EQ(service->getName(), c.serviceName) << c.name;
        EXPECT_EQ(capture.contains(std::string("host: game service ") + c.name +
                                   " not available; the null one stands in"),
                  c.traced)
            << c.name;
    }
    EXPECT_EQ(asked, (std::vector<int>{7, 7}));  // a missing name asks no row
    // A row set again replaces the old one.
    table.set("declines", [](int) { return std::make_shared<test::FakeGameService>(); });
    EXPECT_EQ(table.choose("declines", 0)->getName(), test::FakeGameService::NAME);
    EXPECT_EQ(table.rows().size(), 2u);
}

TEST(GameCommandTest, EveryProtocolTextNamesItsCommandAndNoOther) {
    const char* texts[] = {
        GameWrapper::CMD_PAUSE_GAME,
        GameWrapper::CMD_RESUME_GAME,
        GameWrapper::CMD_SHOW_MORE_GAMES,
        GameWrapper::CMD_GAME_READY,
        GameWrapper::CMD_QUIT_GAME,
        GameWrapper::CMD_RECEIVE_STAT,
        GameWrapper::CMD_LOG,
        GameWrapper::CMD_SHOW_LEADERBOARD,
        GameWrapper::CMD_CHANGE_PROFILE,
        GameWrapper::CMD_UNLOCK_ACHIEVEMENT,
        GameWrapper::CMD_SHOW_AD,
        GameWrapper::CMD_REMOVE_AD,
        GameWrapper::CMD_SHOW_NEXT_AD,
        GameWrapper::CMD_GET_INSTALLED_APPS,
        GameWrapper::CMD_OPEN_APP_PURCHASE_PAGE,
        GameWrapper::CMD_CUSTOM_COMMAND,
    };
    std::set<GameCommand> seen;
    for (const char* text : texts) {
        auto command = gameCommandNamed(text);
        ASSERT_TRUE(command) << text;
        EXPECT_TRUE(seen.insert(*command).second) << text << " shares its command";
    }
    for (const char* other : {"", "vtrequestpausegame", "vtRequestPauseGame ", "vtSetPlatform"})
        EXPECT_FALSE(gameCommandNamed(other)) << '"' << other << '"';
}

}  // namespace
}  // namespace host
