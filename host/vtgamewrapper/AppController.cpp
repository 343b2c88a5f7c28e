#include "host/vtgamewrapper/AppController.h"

#include "host/VTGameWrapper.h"
#include "host/ui/InlineCommand.h"
#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/GameCommand.h"
#include "host/vtgamewrapper/MoreGamesShim.h"
#include "runtime/core/Log.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

}  // namespace

AppController::AppController(rt::StagePtr stage, rt::Rectangle screenRect,
                             std::shared_ptr<AppContext> ctx, HostPartners partners)
    : stage_(std::move(stage)), screenRect_(screenRect), ctx_(std::move(ctx)) {
    log = [](const std::string& message, int level) {
        if (level >= 2) {
            rt::logError(message);
        } else {
            rt::logInfo(message);
        }
    };
    gameWrapper =
        std::make_shared<GameWrapper>(stage_, screenRect_, ctx_, this, std::move(partners));
    std::weak_ptr<bool> alive = alive_;
    gameWrapper->signaller.bind([this, alive](const std::string& command) {
        if (alive.lock()) onGameEvent(command);
    });
    buildOverlay();
    makeMoreGamesPage = [](const rt::Rectangle& rect, CommandPtr close,
                           const std::shared_ptr<AppContext>& ctx, const std::string& gameId,
                           const std::string& baseURL) -> std::shared_ptr<rt::DisplayObject> {
        return MoreGamesShim::create(rect, std::move(close), ctx, gameId, baseURL);
    };
    if (ctx_ && ctx_->testing) createConsole();
    stageActive_ = true;
    auto& life = rt::Lifecycle::instance();
    activateId_ = life.addEventListener(rt::EventType::ACTIVATE, [this, alive](rt::Event&) {
        if (alive.lock()) onActivate();
    });
    deactivateId_ = life.addEventListener(rt::EventType::DEACTIVATE, [this, alive](rt::Event&) {
        if (alive.lock()) onDeactivate();
    });
    lifecycleKeyId_ = life.addEventListener(rt::EventType::KEY_DOWN, [this, alive](rt::Event& e) {
        if (alive.lock()) onMainKeyDown(static_cast<rt::KeyboardEvent&>(e));
    });
    // The desktop's back key arrives on the stage; it becomes the device's.
    if (stage_)
        stageKeyId_ = stage_->addEventListener(rt::EventType::KEY_DOWN, [alive](rt::Event& e) {
            if (!alive.lock()) return;
            if (static_cast<rt::KeyboardEvent&>(e).keyCode == rt::Key::BACK)
                rt::Lifecycle::instance().backKey();
        });
}

AppController::~AppController() {
    auto& life = rt::Lifecycle::instance();
    for (auto id : {activateId_, deactivateId_, lifecycleKeyId_})
        if (id) life.removeEventListener(id);
    if (stage_ && stageKeyId_) stage_->removeEventListener(stageKeyId_);
    for (const auto& shown : {std::static_pointer_cast<rt::DisplayObject>(overlay_), moreGames_})
        if (stage_ && shown && shown->parent() == stage_.get()) stage_->removeChild(shown);
}

void AppController::createConsole() {
    console_ = std::make_shared<TestHarness>();
    std::weak_ptr<bool> alive = alive_;
    console_->createConsole({InlineCommand::make(SIMULATE_BACK_BUTTON, [this, alive] {
        if (alive.lock()) simulateBackButton();
    })});
    // The console shows the log; the trace output keeps it too, for whoever runs the host
    // from a terminal.
    LogFunction trace = log;
    std::weak_ptr<TestHarness> console = console_;
    log = [trace, console](const std::string& message, int level) {
        if (auto c = console.lock()) c->log(message, level);
        if (trace) trace(message, level);
    };
    gameWrapper->log = log;
}

void AppController::writeLog(const std::string& message, int level) {
    if (log) log(message, level);
}

void AppController::buildOverlay() {
    overlay_ = std::make_shared<rt::Sprite>();
    overlay_->graphics().beginFill(OVERLAY_COLOR, OVERLAY_ALPHA);
    overlay_->graphics().drawRect(screenRect_.x, screenRect_.y, screenRect_.width,
                                  screenRect_.height);
    overlay_->graphics().endFill();
    auto text = rt::TextField::create();
    rt::TextFormat format(OVERLAY_FONT, OVERLAY_FONT_SIZE, 0x000000);
    format.align = rt::TextFormatAlign::CENTER;
    text->setDefaultTextFormat(format);
    text->setSelectable(false);
    text->setText(TAP_TO_RESUME);
    text->setSize(OVERLAY_TEXT_WIDTH, OVERLAY_FONT_SIZE * 2);
    text->setX((screenRect_.width - screenRect_.x - OVERLAY_TEXT_WIDTH) / 2);
    text->setY((screenRect_.height - screenRect_.y) / 2 - 10);
    overlay_->addChild(text);
    std::weak_ptr<bool> alive = alive_;
    overlay_->addEventListener(rt::EventType::CLICK, [this, alive](rt::Event&) {
        if (alive.lock()) activateGame();
    });
}

void AppController::loadGame(const std::string& name) { gameWrapper->loadGame(name); }

void AppController::notifyGame(const std::string& message) { gameWrapper->notifyGame(message); }

void AppController::onDeactivate() {
    if (stageActive_) {
        writeLog("sending pause command to game");
        pauseGame();
    }
    stageActive_ = false;
}

void AppController::pauseGame() {
    if (gameWrapper->showingSplash()) onGameQuit();
    notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
}

void AppController::onActivate() {
    if (stageActive_) return;
    if (stageOrientation) {
        const std::string now = stageOrientation();
        debug("On resume.  Stage Orientation:" + now);
        const std::string initial =
            VTGameWrapper::instance ? VTGameWrapper::instance->initialOrientation : std::string();
        if (now != initial) {
            debug("Setting Orientation to Deafult:" + initial);
            if (setStageOrientation) setStageOrientation(initial);
        }
    }
    if (ctx_ && ctx_->wrapperTapToResume) {
        writeLog("showing 'tap to resume' overlay");
        if (stage_) stage_->addChild(overlay_);
    } else {
        writeLog("sending resume commmand to game");
        notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
    }
    stageActive_ = true;
}

void AppController::activateGame() {
    writeLog("sending resume commmand to game");
    if (stage_ && overlay_->parent() == stage_.get()) stage_->removeChild(overlay_);
    notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
}

void AppController::onMainKeyDown(rt::KeyboardEvent& event) {
    if (event.keyCode != rt::Key::BACK) return;
    debug("Back Button Pressed:" + std::to_string(event.keyCode));
    if (showingMoreGames) {
        closeMoreGames();
        event.preventDefault();
        event.stopImmediatePropagation();
        return;
    }
    const auto& proxy = gameWrapper->apiProxy;
    if (!proxy || !proxy->apiClass().hasValue(GAME_HANDLES_BACK_BUTTON)) return;
    debug("API has game handles back button variable");
    if (proxy->apiClass().get(GAME_HANDLES_BACK_BUTTON).toBool()) {
        debug("its set to true.  We tell the game back was pressed and stop propigation.");
        notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
        event.preventDefault();
        event.stopImmediatePropagation();
    } else {
        debug("Game is not handling handling back button events.");
        rt::Lifecycle::instance().setKeepAwake(false);
    }
}

void AppController::simulateBackButton() {
    writeLog(
        "Simulating Device Back Button.  Your game must set a flag in the API in order to get "
        "this event.");
    rt::KeyboardEvent e(rt::EventType::KEY_DOWN, false, true);
    e.keyCode = rt::Key::BACK;
    onMainKeyDown(e);
}

void AppController::showMoreGames(const std::string& /*category*/, const std::string& baseURL) {
    if (!makeMoreGamesPage) {
        rt::trace("host: more-games page not available; skipped");
        return;
    }
    showingMoreGames = true;
    rt::Rectangle rect(stage_ ? stage_->x() : 0, stage_ ? stage_->y() : 0,
                       stage_ ? stage_->stageWidth() : 0, stage_ ? stage_->stageHeight() : 0);
    std::weak_ptr<bool> alive = alive_;
    if (moreGames_ && stage_ && moreGames_->parent() == stage_.get())
        stage_->removeChild(moreGames_);
    moreGames_ = makeMoreGamesPage(rect,
                                   InlineCommand::make(CLOSE,
                                                       [this, alive] {
                                                           if (alive.lock()) closeMoreGames();
                                                       }),
                                   ctx_, gameWrapper->gameId.value_or(""), baseURL);
    if (moreGames_ && stage_) stage_->addChild(moreGames_);
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_SHOWING);
}

void AppController::closeMoreGames() {
    showingMoreGames = false;
    if (moreGames_) {
        if (stage_ && moreGames_->parent() == stage_.get()) stage_->removeChild(moreGames_);
        rt::Loop::instance().keepUntilTurnEnd(moreGames_);
        moreGames_.reset();
    }
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_DISMISSED);
}

void AppController::quitGame() {
    debug("quitGame");
    gameWrapper->shutdownGame();
}

void AppController::onGameQuit() { quitGame(); }

void AppController::quitApp() {
    gameWrapper->partners.marketing->stopUsageAnalytics();
    rt::Lifecycle::instance().exit(0);
}

void AppController::onGameEvent(const std::string& command) {
    const auto known = gameCommandNamed(command);
    if (known == GameCommand::ShowMoreGames) {
        showMoreGames();
    } else if (known == GameCommand::QuitGame) {
        onGameQuit();
    }
}

}  // namespace host
