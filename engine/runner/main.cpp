// Runs the game module on its own: loads it from the application
// directory and puts its root on the stage. Nothing answers for a host
// here, so the loading screen is told to end on its own.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/files/Files.h"
#include "runtime/module/CodeModule.h"

namespace {

constexpr const char* APPLICATION_ID = "wispmeadow";
constexpr const char* MODULE_NAME = "game";

struct Options {
    bool headless = false;
    int frames = 0;                      // headless: stop after this many frames (0: at Main)
    std::vector<std::string> report;     // variables printed once Main is on the stage
};

std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= s.size()) {
        auto at = s.find(',', from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--report" && i + 1 < argc) {
            o.report = splitList(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: gamerunner [--headless] [--frames N] [--report var,var]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    rt::Files::setApplicationId(APPLICATION_ID);

    auto stage = rt::Stage::create(600, 1024);
    rt::Stage::setInstance(stage);
    auto module = rt::CodeModule::create();
    std::shared_ptr<rt::DisplayObject> root;
    int status = 0;

    module->addEventListener(rt::EventType::COMPLETE, [&](rt::Event&) {
        rt::Loop::instance().setFrameRate(module->frameRate());
        module->findClass("engine.DataXML").call("overrideConfig", {"skipPreloader", "autoSkip", "true"});
        root = module->createRoot();
        if (!root) {
            rt::logError("gamerunner: the game module made no root");
            status = 1;
            rt::Loop::instance().quit();
            return;
        }
        stage->addChild(root);
    });
    module->addEventListener(rt::EventType::IO_ERROR, [&](rt::Event& e) {
        rt::logError("gamerunner: " + static_cast<rt::TextEvent&>(e).text);
        status = 1;
        rt::Loop::instance().quit();
    });
    module->load(MODULE_NAME);

    bool reported = false;
    rt::Loop::instance().setIdleCheck([&] {
        if (!options.headless) return false;
        bool atMain = module->findClass("engine.Preloader").get("mainAttached").toBool();
        if (atMain && !reported) {
            reported = true;
            std::printf("main attached\n");
            for (const auto& name : options.report)
                std::printf("%s=%s\n", name.c_str(),
                            module->findClass("engine.GameState").call("getText", {name}).toText().c_str());
            std::fflush(stdout);
        }
        if (options.frames > 0) return rt::Loop::instance().frameCount() >= std::uint64_t(options.frames);
        return reported;
    });
    rt::Loop::instance().run();
    if (root) stage->removeChild(root);
    root.reset();
    module->unload();
    rt::Loop::instance().turn();
    if (options.headless && !reported && status == 0) {
        std::fprintf(stderr, "gamerunner: start-up did not reach Main\n");
        status = 1;
    }
    return status;
}
