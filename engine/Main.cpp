/*
 * Hands each stage of the running game to start-up services that a build may leave empty, tracing
 * the absent ones. Construction sets up assets and sound, reaching the stage starts the game flow,
 * and activation changes on mobile builds switch the audio and the frame rate.
 */
#include "engine/Main.h"

#include <cmath>

#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/Preloader.h"
#include "engine/StartupServices.h"
#include "runtime/core/Log.h"

namespace engine {
namespace {
void call(const std::function<void()>& fn, const char* what) {
    if (fn)
        fn();
    else
        rt::trace(std::string("Main: no ") + what + " in this build");
}
bool mobile() { return GameState::getVar("mobileApp").toBool(); }
}  // namespace

Main::Main(Preloader& preloader) : preloader_(preloader) {
    auto& services = StartupServices::current();
    call(services.initMainAssets, "main assets");
    call(services.createSoundManager, "sound manager");
}

void Main::onAddedToStage() {
    // Reaching the stage again returns here, so the event is sent and the flow started once per
    // Main.
    if (attached_) return;
    attached_ = true;
    if (auto* apis = ExternalAPIManager::REFERENCE()) apis->doAction(GAME_DONE_LOADING);
    init();
}

void Main::init() { startGame(); }

void Main::startGame() {
    auto& start = StartupServices::current().startGame;
    if (start)
        start(*this);
    else
        rt::trace("Main: no game flow in this build");
}

void Main::onStageActivate() {
    if (!mobile()) return;
    call(StartupServices::current().resumeAudio, "sound manager");
    double rate = GameState::getNumber("orgFrameRate");
    // orgFrameRate reads as NaN until it is written; the module's own rate then takes its place.
    preloader_.view().setFrameRate(std::isnan(rate) ? preloader_.view().moduleFrameRate() : rate);
}

void Main::onStageDeactivate() {
    if (!mobile()) return;
    call(StartupServices::current().suspendAudio, "sound manager");
    preloader_.view().setFrameRate(SUSPENDED_FRAME_RATE);
}

}  // namespace engine
