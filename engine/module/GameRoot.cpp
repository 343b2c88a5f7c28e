/*
 * Joins the display tree, the start-up sequence and the game proper. create builds the root with
 * its two layers, installs the services and makes the Preloader; the first arrival on a stage
 * subscribes to the stage's events and starts it. The StageView methods give sizes, frame rate and
 * layers without showing the display tree itself. attachMain ends the path by putting Main's
 * container on the base layer, after which stage activation is passed on to Main.
 */
#include "engine/module/GameRoot.h"

#include "engine/AssetServices.h"
#include "engine/Main.h"
#include "engine/PlayServices.h"
#include "engine/Preloader.h"
#include "engine/StatsManager.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/GameElement.h"
#include "engine/externalAPIs/ExternalTabletAPI.h"
#include "engine/menu/MenuAssets.h"
#include "engine/menu/MenuScreenManager.h"
#include "engine/menu/MenuServices.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace engine {

// Defined here because the header only forward-declares Preloader, and the unique_ptr to it needs
// the complete type to delete it.
GameRoot::GameRoot() = default;

GameRoot::~GameRoot() {
    // The listeners sit on the stage, which may outlive the root or go before it, hence the weak
    // reference. An id of 0 was never registered.
    if (auto s = stageRef_.lock())
        for (auto id : stageListeners_)
            if (id) s->removeEventListener(id);
}

namespace {

// The parts built elsewhere, put behind start-up's seams: the asset library
// for menus, the start-up packs and sound, the menus of the two layers, and
// the game flow with the play, and the adapter to the host.
void installServices() {
    auto& services = StartupServices::current();
    AssetServices::install(services);
    MenuServices::install();
    PlayServices::install(services);
    services.startWebTracking = [](const std::string& id) { StatsManager::startWebTracking(id); };
    services.createHostAdapter = [](Preloader& preloader) -> std::shared_ptr<ExternalAPIBase> {
        // A constructor that throws becomes a logged error and a null adapter, so the exception
        // does not run on into start-up.
        try {
            return std::make_shared<ExternalTabletAPI>(preloader);
        } catch (const std::exception& e) {
            rt::logError(std::string("start-up: no host adapter: ") + e.what());
            return nullptr;
        }
    };
}

}  // namespace

std::shared_ptr<GameRoot> GameRoot::create() {
    auto root = std::make_shared<GameRoot>();
    // The order sets the depth: the overlay is added second and so lies above the base.
    root->addChild(root->baseLayer_);
    root->addChild(root->overlayLayer_);
    // The root owns the listener below, so a strong reference inside it would keep the root alive
    // for good.
    std::weak_ptr<GameRoot> weak = root;
    // Comes before the Preloader is made, so the services are in place from its constructor on.
    installServices();
    root->preloader_ = std::make_unique<Preloader>(std::shared_ptr<StageView>(root, root.get()));
    root->addEventListener(rt::EventType::ADDED_TO_STAGE, [weak](rt::Event&) {
        if (auto r = weak.lock()) r->onAddedToStage();
    });
    return root;
}

void GameRoot::onAddedToStage() {
    // A root taken off the stage and put back gets the event again; without this flag it would
    // subscribe and start twice.
    if (started_) return;
    started_ = true;
    rt::Stage* s = stage();
    // The destructor unsubscribes through this reference, as stage() gives nothing once the root
    // is off the stage.
    stageRef_ = s->self();
    std::weak_ptr<GameRoot> weak = std::static_pointer_cast<GameRoot>(shared_from_this());
    // Wraps a handler so that it runs only while the root lives and receives it by reference; the
    // handlers themselves capture nothing.
    auto with = [weak](auto fn) {
        return [weak, fn](rt::Event& e) {
            if (auto r = weak.lock()) fn(*r, e);
        };
    };
    stageListeners_[0] = s->addEventListener(
        rt::EventType::RESIZE, with([](GameRoot& r, rt::Event&) { r.preloader_->onResize(); }));
    stageListeners_[1] = s->addEventListener(
        rt::EventType::FULL_SCREEN, with([](GameRoot& r, rt::Event&) {
            if (auto* st = r.stage())
                r.preloader_->onFullScreen(st->displayState() != rt::DisplayState::NORMAL);
        }));
    // The shell reports the application's activation on the stage.
    stageListeners_[2] =
        s->addEventListener(rt::EventType::ACTIVATE, with([](GameRoot& r, rt::Event&) {
                                if (auto* m = r.preloader_->main(); m && r.mainAttached_)
                                    m->onStageActivate();
                            }));
    stageListeners_[3] =
        s->addEventListener(rt::EventType::DEACTIVATE, with([](GameRoot& r, rt::Event&) {
                                if (auto* m = r.preloader_->main(); m && r.mainAttached_)
                                    m->onStageDeactivate();
                            }));
    // The module is loaded whole before its root exists.
    preloader_->onModuleComplete();
    // Started last, when the listeners are in place, so a resize during start-up is not missed.
    preloader_->start();
}

double GameRoot::stageWidth() const { return stage() ? stage()->stageWidth() : 0; }
double GameRoot::stageHeight() const { return stage() ? stage()->stageHeight() : 0; }
std::string GameRoot::loaderURL() const { return LOADER_URL; }
void GameRoot::setFrameRate(double fps) {
    if (auto* s = stage()) s->setFrameRate(fps);
}
double GameRoot::moduleFrameRate() const { return FRAME_RATE; }

std::shared_ptr<rt::DisplayObjectContainer> GameRoot::layer(StartupServices::Layer which) {
    return which == StartupServices::Layer::Base ? baseLayer_ : overlayLayer_;
}

void GameRoot::attachMain(Main& main) {
    if (!main.container()) main.setContainer(std::make_shared<rt::Sprite>());
    baseLayer_->addChild(main.container());
    // Set before the call below, so anything that call sets off already finds Main attached.
    mainAttached_ = true;
    main.onAddedToStage();
}

}  // namespace engine
