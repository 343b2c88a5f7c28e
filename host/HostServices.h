#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/NotAvailable.h"
#include "host/PartnerTable.h"
#include "host/vtgamewrapper/HostPartners.h"
#include "host/vtgamewrapper/adservices/NullInterstitialProvider.h"
#include "host/vtgamewrapper/gameservices/NullGameService.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Stage.h"

namespace host {

class AppContext;
class AppController;

// The game service start-up picks, handed to the game-service table.
struct GameServiceChoice {
    enum class Kind { Null, AmazonGameCircle, Heyzap, Gogamingo, Gramble };
    Kind kind = Kind::Null;
    bool start = false;  // its initialize runs
    bool achievements = false, leaderboards = false, whispersync = false;
    std::optional<std::string> gogamingoId;

    // The row name of the kind in the game-service table.
    const char* name() const;
};

using GameServiceTable = PartnerTable<IGameServicesAPI, const GameServiceChoice&>;
using InterstitialProviderTable = PartnerTable<IInterstitialProvider, const std::string&>;

// What start-up is given: the partners, the tables it chooses from, and the
// platform's own seams. Each seam starts with what a build without it does.
struct HostServices {
    HostPartners partners;

    // This build's game services: the null one only.
    GameServiceTable gameServices{
        "game service",
        [](const GameServiceChoice&) { return std::make_shared<NullGameService>(); },
        {{GameServiceChoice{}.name(),
          [](const GameServiceChoice&) { return std::make_shared<NullGameService>(); }}}};
    // This build's interstitial networks ("zap", "cbi", "adb"): none.
    InterstitialProviderTable interstitialProviders{
        "interstitial provider",
        [](const std::string& key) { return std::make_shared<NullInterstitialProvider>(key); }};

    // Where the platform can turn: the stage's orientation now.
    std::function<std::string()> stageOrientation = [] { return std::string(); };
    // The first window's size (the desktop context's "wid" and "hei").
    std::function<void(int width, int height)> setWindowSize = [](int, int) {
        notAvailable("window sizing");
    };
    // Whether buildAppController makes the launcher for "mod" "multi". A
    // build without it hosts one game, and no launcher statistic is counted.
    bool launcherAvailable = false;
    std::function<std::shared_ptr<AppController>(
        const rt::StagePtr& stage, const rt::Rectangle& originalScreenRect,
        const std::shared_ptr<AppContext>& ctx, bool multi, const HostPartners& partners)>
        buildAppController = [](const rt::StagePtr&, const rt::Rectangle&,
                                const std::shared_ptr<AppContext>&, bool,
                                const HostPartners&) -> std::shared_ptr<AppController> {
        notAvailable("app controller");
        return nullptr;
    };
};

}  // namespace host
