// A small game module for the host's tests: it carries the game's real side
// of the link and records what the host tells it. Its class "probe.Probe"
// lets a test make the game send commands and call the host by name.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/vtgameapi/VTGameAPI.h"
#include "host/vtgameapi/VTGameAPIClass.h"
#include "host/vtgameapi/events/VTGameEvent.h"
#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/module/ModuleRegistry.h"

namespace {

using vtgameapi::VTGameAPI;

struct ProbeState {
    std::string gameId = "com.vantorra.probe";
    bool holdReady = false;
    rt::ValueList messages;
    int ticks = 0;
    rt::Value lastResult;
};

ProbeState& probe() {
    static ProbeState s;
    return s;
}

class ProbeRoot : public rt::Sprite {
public:
    ProbeRoot() {
        addEventListener(rt::EventType::ADDED_TO_STAGE, [this](rt::Event&) { start(); });
    }
    // As the engine does: the API's class state goes with the load that
    // made the API.
    ~ProbeRoot() override {
        if (apiMade_) VTGameAPI::resetClass();
    }

private:
    std::vector<vtgameapi::Listener> keep_;
    bool started_ = false;
    bool apiMade_ = false;

    void start() {
        if (started_) return;
        started_ = true;
        // As the engine's start-up stops on an unusable document: no API.
        if (const char* stop = std::getenv("HOSTPROBE_STOP_START"); stop && *stop == '1') return;
        apiMade_ = true;
        // A test sets these before the load: the root starts in the loading turn.
        if (const char* id = std::getenv("HOSTPROBE_GAME_ID")) probe().gameId = id;
        if (const char* hold = std::getenv("HOSTPROBE_HOLD_READY"))
            probe().holdReady = *hold == '1';
        auto api = VTGameAPI::create(stage(), probe().gameId);
        for (const char* type : {"vtwContainerReady", "vtwGamePausing", "vtwGameResumed",
                                 "vtwGameQuitting", "vtwMoreGamesShowing", "vtwMoreGamesDismissed",
                                 "vtwSetPlatform", "vtUserPressedBackButton", "vtProfileChanged"}) {
            auto listener =
                std::make_shared<const std::function<void(rt::Event&)>>([type](rt::Event&) {
                    probe().messages.push_back(std::string(type));
                    // Told to the host too: after the unload the host cannot read this module.
                    if (std::string(type) == "vtwGameQuitting")
                        VTGameAPI::log("heard vtwGameQuitting");
                });
            keep_.push_back(listener);
            api->addEventListener(type, listener);
        }
        // Something the module registers on the loop: it must stop with the unload.
        rt::Loop::instance().setInterval(100, [] { ++probe().ticks; });
        if (!probe().holdReady) VTGameAPI::gameReady();
    }
};

rt::Value hostCall(const std::string& name, const rt::ValueList& args) {
    rt::Value host = VTGameAPI::wrapperAPI();
    if (!host.isObject()) return {};
    auto it = host.object().find(name);
    if (it == host.object().end()) return {};
    rt::Value method = it->second;
    return method.call(args);
}

rt::SimpleModuleClass& probeClass() {
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c("probe.Probe");
        c.defineValue(
            "gameId", [] { return rt::Value(probe().gameId); },
            [](const rt::Value& v) { probe().gameId = v.toText(); });
        c.defineValue(
            "holdReady", [] { return rt::Value(probe().holdReady); },
            [](const rt::Value& v) { probe().holdReady = v.toBool(); });
        c.defineValue(
            "messages", [] { return rt::Value(probe().messages); }, nullptr);
        c.defineValue(
            "ticks", [] { return rt::Value(probe().ticks); }, nullptr);
        c.defineOperation("ready", [](const rt::ValueList&) {
            VTGameAPI::gameReady();
            return rt::Value();
        });
        c.defineOperation("clear", [](const rt::ValueList&) {
            probe().messages.clear();
            return rt::Value();
        });
        // A command the game sends, by its operation's name.
        c.defineOperation("send", [](const rt::ValueList& a) {
            const std::string op = a.empty() ? "" : a[0].toText();
            auto arg = [&](std::size_t i) { return i < a.size() ? a[i].toText() : std::string(); };
            if (op == "quit") VTGameAPI::requestQuit();
            if (op == "pause") VTGameAPI::requestPause();
            if (op == "resume") VTGameAPI::requestResume();
            if (op == "log") VTGameAPI::log(arg(1));
            if (op == "custom") VTGameAPI::customCommand(arg(1));
            if (op == "moreGames") VTGameAPI::showMoreGames();
            if (op == "showAd") VTGameAPI::showAd(a.at(1).toNumber(), a.at(2).toNumber());
            if (op == "removeAd") VTGameAPI::removeAd();
            if (op == "stat")
                VTGameAPI::getInstance()->submitStat(arg(1), a.at(2).toInt32(), true, arg(3));
            if (op == "leaderboard") VTGameAPI::getInstance()->showLeaderboard(arg(1));
            // A quit followed by more work inside the same call.
            if (op == "quitThenLog") {
                VTGameAPI::requestQuit();
                probe().lastResult = rt::Value(std::string("still running"));
            }
            return rt::Value();
        });
        // A direct call of a host method by name, as the game's API makes it.
        c.defineOperation("call", [](const rt::ValueList& a) {
            if (a.empty()) return rt::Value();
            rt::ValueList rest(a.begin() + 1, a.end());
            for (auto& v : rest)
                if (v.isText() && v.text() == "@record")
                    v = rt::Value(rt::Callback([](const rt::ValueList&) {
                        probe().messages.push_back(std::string("reply"));
                        return rt::Value();
                    }));
            return hostCall(a[0].toText(), rest);
        });
        // Game code that throws on the next turn, outside any call of the host.
        c.defineOperation("throwLater", [](const rt::ValueList&) {
            rt::Loop::instance().later([] { throw std::runtime_error("game code failed"); });
            return rt::Value();
        });
        c.defineOperation("setBackButton", [](const rt::ValueList& a) {
            VTGameAPI::setGameHandlesBackButton(!a.empty() && a[0].toBool());
            return rt::Value();
        });
        c.defineValue(
            "lastResult", [] { return probe().lastResult; }, nullptr);
        return c;
    }();
    return cls;
}

rt::ModuleRegistry g_registry = [] {
    rt::ModuleRegistry r;
    r.width = 600;
    r.height = 1024;
    r.frameRate = 24;
    r.createRoot = []() -> std::shared_ptr<rt::DisplayObject> {
        return std::make_shared<ProbeRoot>();
    };
    r.findClass = [](const std::string& name) -> rt::ModuleClass* {
        if (name == probeClass().fullName()) return &probeClass();
        if (auto& api = vtgameapi::VTGameAPIClass::get(); api.fullName() == name) return &api;
        return nullptr;
    };
    return r;
}();

}  // namespace

WM_MODULE_ENTRY { return &g_registry; }
