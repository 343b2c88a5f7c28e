/*
 * Builds the table that turns a game service choice into a service object. Each row pairs a name
 * with a maker, which takes what it needs from the choice and the host's partners; the null maker
 * also stands apart from the rows.
 */
#include "host/HostServices.h"
#include "host/vtgamewrapper/gameservices/AmazonGameCircleService.h"
#include "host/vtgamewrapper/gameservices/GogamingoService.h"
#include "host/vtgamewrapper/gameservices/GrambleService.h"
#include "host/vtgamewrapper/gameservices/HeyZapService.h"

namespace host {

namespace {

using Kind = GameServiceChoice::Kind;

// Asks a choice of this kind for its name, so a row and a choice cannot come to differ in
// spelling.
std::string rowName(Kind kind) {
    GameServiceChoice c;
    c.kind = kind;
    return c.name();
}

}  // namespace

GameServiceTable defaultGameServices() {
    auto makeNull = [](const GameServiceChoice&, const HostPartners&) {
        return std::make_shared<NullGameService>();
    };
    return GameServiceTable{
        "game service",
        makeNull,
        {{rowName(Kind::Null), makeNull},
         {rowName(Kind::AmazonGameCircle),
          [](const GameServiceChoice& c, const HostPartners& p) {
              auto s = std::make_shared<AmazonGameCircleService>(p.gameCircle);
              // The flags are copied before the service is handed out, because its initialize
              // reads them just once.
              s->hasAchievements = c.achievements;
              s->hasLeaderboards = c.leaderboards;
              s->hasWhispersync = c.whispersync;
              return s;
          }},
         {rowName(Kind::Heyzap),
          [](const GameServiceChoice&, const HostPartners& p) {
              return std::make_shared<HeyZapService>(p.heyzapLeaderboards);
          }},
         {rowName(Kind::Gogamingo),
          [](const GameServiceChoice& c, const HostPartners&) {
              return std::make_shared<GogamingoService>(c.gogamingoId.value_or(""), c.stage);
          }},
         {rowName(Kind::Gramble), [](const GameServiceChoice&, const HostPartners& p) {
              return std::make_shared<GrambleService>(p.grambleSdk);
          }}}};
}

}  // namespace host
