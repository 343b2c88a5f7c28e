/*
 * Takes the program from the loading screen to Main. start() writes the configuration into
 * GameState, runs the actions for the current host, connects the external APIs and draws the
 * menus; a frame listener then watches the loading percentages until they reach 1. From there the
 * skip mode or the "continue" action calls startup(), which makes Main, loads the audio and menu
 * packs one after the other, removes the loading screen and attaches Main to the stage. Flags let
 * startup() and cleanup() take effect once.
 */
#include "engine/Preloader.h"

#include <cmath>
#include <map>

#include "engine/Context.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameManager.h"
#include "engine/GameState.h"
#include "engine/Main.h"
#include "engine/StartupServices.h"
#include "engine/StatsManager.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/TextSplit.h"

namespace engine {
namespace {

constexpr const char* WEB_TRACKING = "webTracking";

struct PreloaderSlot {
    Preloader* reference = nullptr;
    std::map<std::string, Preloader::MainFactory> classes;
};

PreloaderSlot& slot() { return Context::current().slot<PreloaderSlot>(); }

// The isSet check matters because an unwritten host reads as the text "null", which a list entry
// could match. Entries are compared whole.
bool listed(const std::string& list, const std::string& host) {
    if (!GameState::isSet("host")) return false;
    for (const auto& entry : rt::splitText(list, ','))
        if (entry == host) return true;
    return false;
}

bool attrTrue(const pugi::xml_node& n, const char* attr) {
    return std::string(n.attribute(attr).value()) == GameState::TRUE_TEXT;
}

void trySeam(const std::function<void()>& fn, const char* what) {
    if (fn)
        fn();
    else
        rt::trace(std::string("start-up: no ") + what + " in this build");
}

}  // namespace

Preloader::Preloader(std::shared_ptr<StageView> view) : view_(std::move(view)) {
    GameState::init();
    trySeam(StartupServices::current().initPreloaderAssets, "preloader assets");
    continueId_ = ActionManager::registerAction(ACTION_CONTINUE, [this] { startup(); });
}

Preloader::~Preloader() {
    listenToFrames(false);
    // cleanup() has already removed the action when cleaned_ is set; otherwise its handler, which
    // captures this, must go now.
    if (!cleaned_) ActionManager::unregister(ACTION_CONTINUE, continueId_);
    if (slot().reference == this) slot().reference = nullptr;
}

Preloader* Preloader::REFERENCE() { return slot().reference; }

void Preloader::registerMainClass(const std::string& name, MainFactory factory) {
    slot().classes[name] = std::move(factory);
}

std::optional<std::string> Preloader::calculateHosts(const std::string& address) {
    auto fields = rt::splitText(address, '/');
    // Splitting at slashes leaves scheme, empty piece and host part, so the host part is at index
    // 2. A host part of a.b.c:80 gives the labels a, b and c:80, then b.c:80, and finally b.c.
    if (fields.size() < 3) return std::nullopt;
    auto labels = rt::splitText(fields[2], '.');
    std::string host =
        labels.size() >= 2 ? labels[labels.size() - 2] + "." + labels.back() : labels[0];
    auto colon = host.find(':');
    if (colon != std::string::npos) host = host.substr(0, colon);
    return host;
}

void Preloader::start() {
    starting_ = true;
    slot().reference = this;
    if (!DataXML::ok()) {
        rt::logError("Start-up stopped: the configuration document is unusable (" +
                     DataXML::error() + ")");
        starting_ = false;
        stopped_ = true;
        return;
    }
    pugi::xml_node size = DataXML::getConfig("gameSize");
    GameState::setVar("gameName", DataXML::getConfig("gameName").attribute("name").value());
    GameState::setVar("nativeGameWidth", rt::parseNumber(size.attribute("nativeWidth").value()));
    GameState::setVar("nativeGameHeight", rt::parseNumber(size.attribute("nativeHeight").value()));
    GameState::setVar("menuAppend", "");
    if (auto host = calculateHosts(view_->loaderURL())) GameState::setVar("host", *host);

    pugi::xml_node root = DataXML::xml().child(DataXML::ROOT);
    // These rows come after the values written above, so a row can replace them, host included;
    // host is therefore read back below before the domain lists are matched.
    for (auto row : root.child("gameVars").children("gameVar"))
        GameState::setVarFromDocument(row.attribute("varName").value(),
                                      row.attribute("varValue").value());
    std::string host = GameState::getText("host");
    for (auto row : root.child("domainActions").children("domainAction"))
        if (listed(row.attribute("domain").value(), host))
            ActionManager::doAction(row.attribute("action").value());

    StatsManager& stats = StatsManager::create(view_->loaderURL());
    if (attrTrue(DataXML::getConfig("playTracking"), "enabled")) stats.startSession();
    pugi::xml_node web = DataXML::getConfig(WEB_TRACKING);
    if (web && attrTrue(web, "enabled")) {
        if (auto& fn = StartupServices::current().startWebTracking) fn(web.attribute("id").value());
    }
    if (GameState::isSet("startingX")) view_->setRootX(GameState::getNumber("startingX"));

    ExternalAPIManager& apis = ExternalAPIManager::create();
    // The adapter is added before initGame is sent, so it is there to receive it.
    if (auto& make = StartupServices::current().createHostAdapter)
        apis.addAPI(make(*this));
    else
        rt::trace("start-up: no host adapter in this build");
    apis.doAction(INIT_GAME, "");

    listenToFrames(true);
    try {
        sizeGame();
    } catch (...) {
        // Sizing faults are not start-up faults.
    }
    drawMenu();
    starting_ = false;
    // A "continue" fired by a domain action waits until start has finished.
    if (startupAsked_) startup();
}

void Preloader::drawMenu() {
    auto& services = StartupServices::current();
    // Only the base layer's clean-up is kept: cleanup() takes down the loading menu and leaves the
    // overlay.
    if (services.renderMenu)
        loadingMenuCleanUp_ = services.renderMenu(StartupServices::Layer::Base, MENU_PRELOADER);
    else
        rt::trace("start-up: no menus in this build");
    pugi::xml_node overlay = DataXML::getConfig("overlayMenu");
    if (overlay && attrTrue(overlay, "enabled") && services.renderMenu)
        services.renderMenu(StartupServices::Layer::Overlay,
                            overlay.attribute("startingMenu").value());
    pugi::xml_node mouse = DataXML::getConfig("mouseEmulation");
    if (mouse && attrTrue(mouse, "enabled"))
        trySeam(services.createMouseEmulator, "mouse emulator");
    try {
        sizeGame();
    } catch (...) {
    }
}

void Preloader::listenToFrames(bool on) {
    if (on && !frameSource_) {
        frameSource_ = std::make_unique<rt::EventDispatcher>();
        frameListener_ = frameSource_->addEventListener(
            rt::EventType::ENTER_FRAME, [this](rt::Event&) { checkFrameHandler(); });
    } else if (!on && frameSource_) {
        frameSource_->removeEventListener(frameListener_);
        // checkFrameHandler() gets here from inside this dispatcher's own event, so destroying it
        // at once would pull it from under the running dispatch. The move also empties
        // frameSource_, which marks listening as off.
        rt::Loop::instance().keepUntilTurnEnd(
            std::shared_ptr<rt::EventDispatcher>(std::move(frameSource_)));
    }
}

void Preloader::onLoadProgress(double bytesLoaded, double bytesTotal) {
    // Progress is ignored once startup() has taken effect, and a total of zero would be a division
    // by zero. 512 of 2048 bytes is stored as 0.25.
    if (!listeningProgress_ || bytesTotal <= 0) return;
    GameState::setVar("moduleLoadingPercent", bytesLoaded / bytesTotal);
}

void Preloader::onModuleComplete() { moduleComplete_ = true; }

void Preloader::onFullScreen(bool fullScreen) {
    GameState::setVar("fullScreenMode", fullScreen ? GameState::TRUE_TEXT : GameState::FALSE_TEXT);
}

void Preloader::checkFrameHandler() {
    if (!frameSource_) return;
    // Written as exactly 1 because the test below is for equality and the byte counts may stop
    // short of it.
    if (moduleComplete_) GameState::setVar("moduleLoadingPercent", 1);
    double percent = GameState::getNumber("moduleLoadingPercent");
    rt::Value external = GameState::getVar("gameUsesExternalAssets");
    if ((external.isFlag() && external.toBool()) ||
        (external.isText() && external.text() == GameState::TRUE_TEXT)) {
        double other = GameState::getNumber("externalAssetDownloadPercent");
        // NaN means no external percentage has been written yet. It is passed on by hand because
        // std::min(1, NaN) returns 1 and would end loading early; with 1 and 0.4 the result is 0.4
        // and the wait goes on.
        percent = std::isnan(other) ? other : std::min(percent, other);
    }
    GameState::setVar("loadingPercent", percent);
    if (percent == 1) {
        listenToFrames(false);
        gameIsLoaded();
    }
}

void Preloader::gameIsLoaded() {
    GameState::setVar("loadingPercent", 1);
    GameState::setVar("gameReady", GameState::TRUE_TEXT);
    gameLoaded_ = true;
    pugi::xml_node skip = DataXML::getConfig("skipPreloader");
    // Without this element, or with an unlisted mode, nothing more happens here and startup()
    // waits for "continue".
    if (!skip) return;
    std::string mode = skip.attribute("autoSkip").value();
    if (mode == SKIP_TRUE) {
        startup();
    } else if (mode == SKIP_API) {
        // Withdraws the readiness set above; startup() sets it again when it is finally called.
        GameState::setVar("gameReady", GameState::FALSE_TEXT);
    } else if (mode == SKIP_DOMAIN) {
        if (listed(skip.attribute("skipOnDomains").value(), GameState::getText("host"))) startup();
    } else if (mode == SKIP_VARIABLE) {
        if (GameState::isTrueText(skip.attribute("varName").value())) startup();
    }
}

void Preloader::startup() {
    // During start() the APIs and menus may not yet be in place, so the request is only noted and
    // start() repeats it at its end.
    if (starting_) {
        startupAsked_ = true;
        return;
    }
    if (started_) return;
    started_ = true;
    listeningProgress_ = false;
    GameState::setVar("gameReady", GameState::TRUE_TEXT);
    auto& classes = slot().classes;
    auto it = classes.find(MAIN_CLASS);
    main_ = it != classes.end() ? it->second(*this) : std::make_shared<Main>(*this);
    if (GameState::isTrueText("singleFile")) {
        startup3();
        return;
    }
    auto& load = StartupServices::current().loadAssetPack;
    if (!load) {
        rt::trace("start-up: no asset library in this build; packs skipped");
        startup3();
        return;
    }
    // Each pack's callback starts the next step, so Main is attached only after both loads have
    // reported back.
    load(PACK_AUDIO, [this] { startup2(); });
}

void Preloader::startup2() {
    auto& load = StartupServices::current().loadAssetPack;
    if (load)
        load(PACK_MENU, [this] { startup3(); });
    else
        startup3();
}

void Preloader::startup3() {
    // The title's pictures are decoded while start-up still shows what it
    // shows, so that its first frame does not wait for them.
    if (auto& decode = StartupServices::current().decodeMenuPictures; decode && !cleaned_)
        decode(GameManager::ROOT_MENU);
    // The loading menu goes before Main is attached, so the two are not on the stage together.
    cleanup();
    if (main_ && !main_->attached()) view_->attachMain(*main_);
}

void Preloader::cleanup() {
    if (cleaned_) return;
    cleaned_ = true;
    if (loadingMenuCleanUp_) {
        auto cleanUp = std::move(loadingMenuCleanUp_);
        cleanUp();
    }
    ActionManager::unregister(ACTION_CONTINUE, continueId_);
}

void Preloader::sizeGame() {
    if (!GameState::getVar("allowResize").toBool() || GameState::isTrueText("skipResize")) return;
    pugi::xml_node size = DataXML::getConfig("gameSize");
    double w = rt::parseNumber(size.attribute("nativeWidth").value());
    double h = rt::parseNumber(size.attribute("nativeHeight").value());
    GameState::setVar("nativeGameWidth", w);
    GameState::setVar("nativeGameHeight", h);
    GameState::setVar("menuAppend", "");
    // The width alone sets the scale, and the bottom edges are lined up. For a native 800 by 600
    // on a 1600 by 1000 stage, scale is 2 and y is 1000 - 1200 = -200, so the top is cut off.
    double scale = view_->stageWidth() / w;
    view_->setRootScale(scale);
    double y = view_->stageHeight() - h * scale;
    view_->setRootY(y);
    GameState::setVar("debug", y);
    // Converts 20 stage units from the top into root coordinates: (20 + 200) / 2 = 110 in the same
    // example.
    GameState::setVar("titleY", (20 - y) / scale);
}

}  // namespace engine
