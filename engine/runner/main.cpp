// Runs the game module on its own: loads it from the application
// directory and puts its root on the stage. Nothing answers for a host
// here, so the loading screen is told to end on its own.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/app/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/TextSplit.h"
#include "runtime/files/Files.h"
#include "runtime/module/CodeModule.h"
#include "runtime/os/Lifecycle.h"

namespace {

constexpr const char* APPLICATION_ID = "wispmeadow";
constexpr const char* MODULE_NAME = "game";

struct Options {
    // Variables printed once Main is on the stage; a headless run then ends.
    std::vector<std::string> report;
    // Kept apart from the list, so that asking for a report counts whatever the list holds.
    bool reportAsked = false;
};

bool parse(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The option takes the next argument and steps over it: "--report score,level" gives two
        // names, and a repeated option replaces the earlier list. As the last word it has no value
        // and ends in the usage text.
        if (args[i] == "--report" && i + 1 < args.size()) {
            o.report = rt::splitText(args[++i], ',');
            o.reportAsked = true;
        } else {
            std::fprintf(
                stderr,
                "usage: gamerunner [--headless] [--script FILE] [--screenshot FILE] [--seed N] "
                "[--report var,var]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The id is set before the Application is built, so file work done from there on already has
    // it.
    rt::Files::setApplicationId(APPLICATION_ID);
    rt::Application app(argc, argv);
    Options options;
    // Status 2 stands for wrong arguments, 1 for a failure while running.
    if (!app.ok() || !parse(app.otherArgs(), options)) return 2;

    auto module = rt::CodeModule::create();
    // Declared before the listeners and the hook, which capture it by reference: COMPLETE fills it
    // in and the hook waits until it is set.
    std::shared_ptr<rt::DisplayObject> root;
    int status = 0;

    module->addEventListener(rt::EventType::COMPLETE, [&](rt::Event&) {
        rt::Loop::instance().setFrameRate(module->frameRate());
        // Both calls into the module come before createRoot, so that they are in force when
        // start-up begins.
        module->findClass("engine.DataXML")
            .call("overrideConfig", {"skipPreloader", "autoSkip", "true"});
        // No host will come: the game's quit ends the program.
        module->findClass("engine.ExternalTabletAPI")
            .call("runStandalone", {rt::Value(rt::Callback([](const rt::ValueList&) {
                      rt::Lifecycle::instance().exit(0);
                      return rt::Value();
                  }))});
        root = module->createRoot();
        if (!root) {
            rt::logError("gamerunner: the game module made no root");
            status = 1;
            rt::Lifecycle::instance().exit(1);
            return;
        }
        app.stage().addChild(root);
    });
    module->addEventListener(rt::EventType::IO_ERROR, [&](rt::Event& e) {
        rt::logError("gamerunner: " + static_cast<rt::TextEvent&>(e).text);
        status = 1;
        rt::Lifecycle::instance().exit(1);
    });
    module->load(MODULE_NAME);

    bool atMain = false;
    // Asks the module for its state at each render phase. It returns at once while there is no
    // root and after Main has been seen, so the report is printed at most once.
    rt::TaskId watch = rt::Loop::instance().addHook(rt::Loop::Phase::Render, [&] {
        if (atMain || !root) return;
        rt::ModuleClassRef preloader = module->findClass("engine.Preloader");
        // The status test keeps the failure from being logged again if another frame comes before
        // the loop ends.
        if (status == 0 && preloader.get("startupStopped").toBool()) {
            // The module has said why; without start-up there is nothing to show.
            rt::logError("gamerunner: the game module stopped its start-up");
            status = 1;
            rt::Lifecycle::instance().exit(1);
            return;
        }
        atMain = preloader.get("mainAttached").toBool();
        if (!atMain) return;
        rt::logInfo("gamerunner: start-up reached Main");
        if (!options.reportAsked) return;
        std::printf("main attached\n");
        for (const auto& name : options.report)
            std::printf(
                "%s=%s\n", name.c_str(),
                module->findClass("engine.GameState").call("getText", {name}).toText().c_str());
        std::fflush(stdout);
        // A run with a window or a script goes on after the report.
        if (app.headless() && app.scriptPath().empty()) rt::Lifecycle::instance().exit(0);
    });

    int rc = app.run();
    // The hook captures local variables of main by reference, so it is removed before they go.
    rt::Loop::instance().removeHook(watch);
    if (root) app.stage().removeChild(root);
    // The root's code lives in the module, so the reference is moved into unload and main keeps
    // none.
    module->unload(std::move(root));
    // One more turn lets the loop deal with work that is still due after the unload.
    rt::Loop::instance().turn();
    // A failure noted by the listeners or the hook outranks the loop's own result.
    if (status) return status;
    // Covers a run that ended without an error but too early for the report, so a calling script
    // does not take it for a success.
    if (options.reportAsked && !atMain) {
        std::fprintf(stderr, "gamerunner: start-up did not reach Main\n");
        return 1;
    }
    return rc;
}
