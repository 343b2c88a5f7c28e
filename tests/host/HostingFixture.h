#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/GameWrapper.h"
#include "host/vtgamewrapper/LocalLoader.h"
#include "runtime/display/Stage.h"
#include "runtime/module/CodeModule.h"
#include "runtime/os/Lifecycle.h"
#include "tests/host/HostFixture.h"

namespace host::test {

// The host's stage and context over a probe game module installed as "game"
// in the application folder, with a log that records (message, level).
class HostingFixture : public HostFixture {
protected:
    struct Line {
        std::string message;
        int level;
    };

    void SetUp() override {
        HostFixture::SetUp();
        rt::Lifecycle::reset();
        VTGameWrapper::setDebugEnabled(false);
        ctx = AppContext::googlePlayContext();
#ifdef WM_HOSTPROBE
        std::filesystem::copy_file(WM_HOSTPROBE, appDir / "game.so",
                                   std::filesystem::copy_options::overwrite_existing);
#endif
#ifdef WM_SPLASH_ANIM
        std::filesystem::copy_file(WM_SPLASH_ANIM, appDir / GameWrapper::SPLASH_URL,
                                   std::filesystem::copy_options::overwrite_existing);
#endif
    }
    void TearDown() override {
        pumpTurns(3);
        rt::Lifecycle::reset();
        HostFixture::TearDown();
    }

    void makeStage(int width = 600, int height = 1024) {
        stage = rt::Stage::create(width, height);
        screen = rt::Rectangle(0, 0, width, height);
    }
    // A wrapper without a controller, recording its log.
    std::shared_ptr<GameWrapper> makeWrapper(HostPartners partners = {}) {
        if (!stage) makeStage();
        auto w = std::make_shared<GameWrapper>(stage, screen, ctx, nullptr, std::move(partners));
        record(*w);
        return w;
    }
    template <typename T>
    void record(T& owner) {
        owner.log = [this](const std::string& m, int level) { lines.push_back({m, level}); };
    }
    bool logged(const std::string& message, int level = -1) const {
        for (const auto& l : lines)
            if (l.message == message && (level < 0 || l.level == level)) return true;
        return false;
    }
    // Turns until the game is bound (or a bound is reached).
    void pumpUntilBound(GameWrapper& w, int maxTurns = 20) {
        for (int i = 0; i < maxTurns && !w.apiProxy; ++i) rt::Loop::instance().turn();
    }
    // The probe's own class inside the loaded module.
    rt::ModuleClassRef probe(GameWrapper& w) {
        if (!w.gameLoader() || !w.gameLoader()->module()) return {};
        return w.gameLoader()->module()->findClass("probe.Probe");
    }
    std::vector<std::string> messages(GameWrapper& w) {
        std::vector<std::string> out;
        const rt::Value list = probe(w).get("messages");
        for (const auto& v : list.list()) out.push_back(v.toText());
        return out;
    }
    // A game module bound without its splash.
    std::shared_ptr<GameWrapper> boundGame(HostPartners partners = {}) {
        ctx->skipSplash = true;
        auto w = makeWrapper(std::move(partners));
        w->loadGame();
        pumpUntilBound(*w);
        return w;
    }

    std::shared_ptr<AppContext> ctx;
    rt::StagePtr stage;
    rt::Rectangle screen;
    std::vector<Line> lines;
};

}  // namespace host::test
