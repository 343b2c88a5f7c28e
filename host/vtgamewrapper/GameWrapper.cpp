#include "host/vtgamewrapper/GameWrapper.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/ui/ShowMessage.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/AppController.h"
#include "host/vtgamewrapper/FileStorage.h"
#include "host/vtgamewrapper/GameCommand.h"
#include "host/vtgamewrapper/GameConfig.h"
#include "host/vtgamewrapper/LocalLoader.h"
#include "host/vtgamewrapper/gameservices/NullGameService.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Event.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/module/Pack.h"

namespace host {

namespace {

constexpr const char* AIR_PREFIX = "air.";
constexpr const char* ALN_TOP = "top";
constexpr const char* SPLASH_CLIP_KEY = "splash";
constexpr const char* POCKET_CHANGE_GAMES_SERVER = "pocketChangeGamesServer";

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

std::string argText(const rt::ValueList& a, std::size_t i, const std::string& fallback = "") {
    return i < a.size() && !a[i].isNone() ? a[i].toText() : fallback;
}

std::string platformName(const std::shared_ptr<AppContext>& ctx) {
    return ctx ? ctx->getPlatformName() : std::string();
}

}  // namespace

GameWrapper::GameWrapper(rt::StagePtr stage, rt::Rectangle screenRect,
                         std::shared_ptr<AppContext> ctx, AppController* controller,
                         HostPartners hostPartners)
    : partners(std::move(hostPartners)),
      stage_(std::move(stage)),
      screenRect_(screenRect),
      ctx_(std::move(ctx)),
      controller_(controller),
      gameServices_(std::make_shared<NullGameService>()),
      adverts_(partners, advertHost()) {
    log = [](const std::string& message, int level) {
        if (level >= 2) {
            rt::logError(message);
        } else {
            rt::logInfo(message);
        }
    };
    if (ctx_) urlHandler_ = ctx_->urlHandler;
    fakePackages_.push_back(EMPTY_PACKAGE);
    defineMethods();
    debug("Game Wrapper Created.");
}

AdvertRouter::Host GameWrapper::advertHost() {
    AdvertRouter::Host host;
    host.log = [this](const std::string& message) { writeLog(message); };
    host.platformName = [this] { return platformName(ctx_); };
    host.gamePosition = [this] {
        if (!gameLoader_) return std::pair<double, double>(0, 0);
        return std::pair<double, double>(std::round(gameLoader_->x()),
                                         std::round(gameLoader_->y()));
    };
    host.showMessage = [this](const std::string& text) {
        if (stage_) stage_->addChild(ShowMessage::create(screenRect_, text));
    };
    return host;
}

GameWrapper::~GameWrapper() {
    watchGameErrors(0);
    if (splashDelay_) rt::Loop::instance().cancel(splashDelay_);
    releaseGameCallbacks();
    if (gameLoader_) {
        if (loaderComplete_) gameLoader_->removeEventListener(loaderComplete_);
        if (loaderError_) gameLoader_->removeEventListener(loaderError_);
        if (stage_) stage_->removeChild(gameLoader_);
        gameLoader_->unloadAndStop();
    }
    if (stage_ && gameBackground_) stage_->removeChild(gameBackground_);
    removeSplash();
}

void GameWrapper::writeLog(const std::string& message, int level) {
    if (log) log(message, level);
}

// --- starting

void GameWrapper::loadGame(const std::string& name) {
    rt::ScopeGuard outside(0);
    debug("Loading game:" + name);
    gameURL_ = name;
    if (ctx_ && ctx_->skipSplash) {
        startGameLoad();
    } else {
        showSplash();
    }
}

void GameWrapper::showSplash() {
    showingSplash_ = true;
    writeLog("Init Container.");
    std::uint32_t color = ALSettings::getSetting(SettingKey::BGC)
                              ? ALSettings::getColor(SettingKey::BGC) & 0xFFFFFF
                              : 0x000000;
    splashBackground_ = std::make_shared<rt::Shape>();
    splashBackground_->graphics().beginFill(color, 1);
    splashBackground_->graphics().drawRect(0, 0, stage_->stageWidth(), stage_->stageHeight());
    splashBackground_->graphics().endFill();
    stage_->addChild(splashBackground_);
    splash_ = rt::MovieClip::create();
    stage_->addChild(splash_);
    splashLoader_ = rt::PackLoader::create();
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    splashLoader_->addEventListener(rt::EventType::COMPLETE, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onSplashLoaded();
    });
    splashLoader_->addEventListener(rt::EventType::IO_ERROR, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->onSplashError(static_cast<rt::TextEvent&>(e).text);
    });
    splashLoader_->load(SPLASH_URL);
}

void GameWrapper::onSplashLoaded() {
    if (!showingSplash_ || !splashLoader_ || !splashLoader_->pack()) return;
    const rt::PackEntry* entry = splashLoader_->pack()->find(SPLASH_CLIP_KEY);
    std::optional<rt::ClipData> clip;
    if (entry && entry->kind == rt::AssetKind::Clip) clip = rt::Pack::decodeClip(entry->bytes);
    int width = 0, height = 0;
    if (clip) {
        std::vector<rt::MovieClipFrame> frames;
        for (const auto& bytes : clip->frames) {
            auto bitmap = rt::BitmapData::decode(bytes.data(), bytes.size(), SPLASH_URL);
            if (!bitmap) continue;
            width = std::max(width, bitmap->width());
            height = std::max(height, bitmap->height());
            rt::MovieClipFrame f;
            f.bitmap = bitmap;
            frames.push_back(std::move(f));
        }
        splash_->setFrames(std::move(frames));
        splash_->play();
    } else {
        rt::logError(std::string(SPLASH_URL) + ": no clip \"" + SPLASH_CLIP_KEY + "\"");
    }
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    splashDelay_ = rt::Loop::instance().setTimeout(SPLASH_DURATION, [weak] {
        if (auto self = weak.lock()) self->endSplash();
    });
    splash_->setX(stage_->stageWidth() / 2.0 - width / 2.0);
    splash_->setY(stage_->stageHeight() / 2.0 - height / 2.0);
}

void GameWrapper::onSplashError(const std::string& text) {
    // Without its splash the game would never load: go on without it.
    rt::logError("splash not shown: " + text);
    if (!showingSplash_) return;
    removeSplash();
    showingSplash_ = false;
    startGameLoad();
}

void GameWrapper::endSplash() {
    splashDelay_ = 0;
    if (!showingSplash_) return;
    removeSplash();
    showingSplash_ = false;
    startGameLoad();
}

void GameWrapper::removeSplash() {
    if (splashDelay_) {
        rt::Loop::instance().cancel(splashDelay_);
        splashDelay_ = 0;
    }
    if (splash_) {
        splash_->stop();
        if (stage_) stage_->removeChild(splash_);
        splash_.reset();
    }
    if (splashBackground_) {
        if (stage_) stage_->removeChild(splashBackground_);
        splashBackground_.reset();
    }
    if (splashLoader_) {
        splashLoader_->close();
        splashLoader_.reset();
    }
}

// --- loading the game

void GameWrapper::startGameLoad() {
    writeLog("Load game...");
    gameLoader_ = LocalLoader::create();
    const std::uint64_t generation = ++loadGeneration_;
    placeLoader();
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    loaderComplete_ =
        gameLoader_->addEventListener(rt::EventType::COMPLETE, [weak, generation](rt::Event&) {
            auto self = weak.lock();
            if (self && self->loadGeneration_ == generation) self->onGameLoaded();
        });
    loaderError_ =
        gameLoader_->addEventListener(rt::EventType::IO_ERROR, [weak, generation](rt::Event& e) {
            auto self = weak.lock();
            if (self && self->loadGeneration_ == generation)
                self->onGameLoadError(static_cast<rt::TextEvent&>(e).text);
        });
    stage_->addChildAt(gameLoader_, 0);
    gameLoader_->setVisible(false);
    debug("begin loading '" + gameURL_ + "'");
    gameLoader_->load(gameURL_);
}

void GameWrapper::placeLoader() {
    const std::string stg = ALSettings::getSetting(SettingKey::STG).value_or("");
    if (stg == StageScale::NO_SCALE_BOTTOM_ALIGN || stg == StageScale::NO_SCALE_FORCED) return;
    const int w = stage_->stageWidth(), h = stage_->stageHeight();
    const bool wide = w == 1024 && h >= 580 && h <= 600;
    const bool tall = w == 600 && h >= 1004 && h <= 1024;
    if (wide || tall) {
        double x = (w - screenRect_.width) / 2.0;
        double y = ALSettings::getSetting(SettingKey::ALN).value_or("") == ALN_TOP
                       ? h - screenRect_.height
                       : (h - screenRect_.height) / 2.0;
        gameLoader_->setX(x);
        gameLoader_->setY(y);
        if (ctx_) ctx_->yOffset = std::int32_t(std::trunc(y));
        debug("Y offset to center content:" + rt::numberToText(y));
    } else {
        if (VTGameWrapper::instance) VTGameWrapper::instance->useExactScale = true;
        stage_->setScaleMode(rt::ScaleMode::EXACT_FIT);
    }
}

void GameWrapper::onGameLoaded() {
    debug("Game Loaded successfully.");
    const auto& module = gameLoader_->module();
    watchGameErrors(module->scope());
    stage_->setFrameRate(module->frameRate());
    rt::ModuleClassRef api = module->findClass(API_CLASS_NAME);
    if (!api.valid()) {
        writeLog(std::string("[ERROR] the game module has no ") + API_CLASS_NAME, 2);
    } else {
        api.set("platform", platformName(ctx_));
        api.set("playerName", PLAYER_NAME);
        if (!api.set("wrapperAPI", hostObject())) writeLog("Outdated Client API used");
        std::weak_ptr<GameWrapper> weak = weak_from_this();
        const std::uint64_t generation = loadGeneration_;
        rt::Value callback(rt::Callback([weak, generation](const rt::ValueList& a) -> rt::Value {
            rt::ScopeGuard outside(0);
            auto self = weak.lock();
            // A command from a load that has been shut down is dropped.
            if (!self || self->loadGeneration_ != generation || !self->gameLoader_) return {};
            self->onCommand(argText(a, 0), argText(a, 1),
                            a.size() > 2 ? a[2].list() : rt::ValueList{});
            return {};
        }));
        apiProxy = std::make_shared<ApiProxy>(api, callback);
        try {
            if (apiProxy) sendPlatformToGame(ctx_);
        } catch (const std::exception& e) {
            writeLog(std::string("[ERROR] ") + e.what(), 2);
        }
    }
    if (!gameLoader_) return;  // shut down by the game during the handshake
    gameBackground_ = std::make_shared<rt::Shape>();
    gameBackground_->graphics().beginFill(0x000000, 1);
    gameBackground_->graphics().drawRect(0, 0, stage_->stageWidth(), stage_->stageHeight());
    gameBackground_->graphics().endFill();
    stage_->addChildAt(gameBackground_, 0);
    gameLoader_->setVisible(true);
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_GAME_PLAY);
    adverts_.onGameStarted();
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (wrapper && wrapper->useExactScale) stage_->setScaleMode(rt::ScaleMode::EXACT_FIT);
}

void GameWrapper::watchGameErrors(rt::ScopeId scope) {
    if (gameErrorScope_) rt::UncaughtErrors::setHandler(gameErrorScope_, nullptr);
    gameErrorScope_ = scope;
    if (!scope) return;
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    rt::UncaughtErrors::setHandler(scope, [weak](const rt::UncaughtErrors::Error& e) {
        if (auto self = weak.lock()) self->onGameError(e);
    });
}

// What the game's code threw and did not catch: logged with its stack; the game goes on.
void GameWrapper::onGameError(const rt::UncaughtErrors::Error& e) {
    rt::ScopeGuard outside(0);
    const std::string line =
        "Uncaught game error id:" + e.id + " error:" + e.message + " event:" + e.event;
    debug(line);
    writeLog(line);
    debug("--->stack:" + e.stack);
    writeLog("--->stack:" + e.stack, 2);
}

void GameWrapper::onGameLoadError(const std::string& text) {
    writeLog("[ERROR] could not load game:" + text, 2);
}

void GameWrapper::sendPlatformToGame(std::shared_ptr<AppContext> context) {
    if (context) ctx_ = std::move(context);
    const std::string name = platformName(ctx_);
    writeLog("platform: " + name);
    if (!apiProxy) throw std::logic_error("apiProxy is null");
    apiProxy->apiClass().set("platform", name);
    apiProxy->notifyGame(CMD_SET_PLATFORM);
}

void GameWrapper::notifyGame(const std::string& message) {
    rt::ScopeGuard outside(0);
    if (apiProxy) apiProxy->notifyGame(message);
}

// --- commands

void GameWrapper::onCommand(const std::string& command, const std::string& sentGameId,
                            const rt::ValueList& args) {
    rt::ScopeGuard outside(0);
    if (!gameId) gameId = sentGameId;
    if (const auto known = gameCommandNamed(command)) handle(*known, sentGameId, args);
    signaller.dispatch(command);
}

void GameWrapper::handle(GameCommand command, const std::string& sentGameId,
                         const rt::ValueList& args) {
    switch (command) {
        case GameCommand::CustomCommand:
            onCustomCommand(argText(args, 0));
            break;
        case GameCommand::Log:
            gameLog(argText(args, 0));
            break;
        case GameCommand::ChangeProfile:
            writeLog("onChangeProfile function");
            break;
        case GameCommand::ShowLeaderboard: {
            const std::string id = argText(args, 0);
            writeLog("Show leaderboard command received for stat: " + id);
            displayScoreboard(id);
            break;
        }
        case GameCommand::OpenAppPurchasePage:
            if (ctx_) {
                AppController* controller = controller_;
                ctx_->openAppPurchasePage(argText(args, 0), [controller] {
                    if (controller) controller->showMoreGames();
                });
            }
            break;
        case GameCommand::ShowAd:
            adverts_.showBanner(args.size() > 0 ? args[0].toNumber() : NAN,
                                args.size() > 1 ? args[1].toNumber() : NAN);
            break;
        case GameCommand::RemoveAd:
            adverts_.removeBanner();
            break;
        case GameCommand::ShowNextAd:
            adverts_.nextBanner();
            break;
        case GameCommand::ReceiveStat:
            writeLog("Stat Received, Name:" + argText(args, 0) +
                     " value:" + std::to_string(args.size() > 1 ? args[1].toInt32() : 0) +
                     " statType:" + argText(args, 3));
            break;
        case GameCommand::PauseGame:
            notifyGame(CONTAINER_GAME_PAUSING);
            break;
        case GameCommand::ResumeGame:
            notifyGame(CONTAINER_GAME_RESUMED);
            break;
        case GameCommand::GameReady:
            VTGameDataAPI::comboGameLoaded(sentGameId);
            onGameReady(sentGameId);
            break;
        case GameCommand::QuitGame:
            VTGameDataAPI::unloadComboGame();
            writeLog("Game Quit.");
            break;
        // The controllers answer these through the signaller.
        case GameCommand::ShowMoreGames:
        case GameCommand::UnlockAchievement:
        case GameCommand::GetInstalledApps:
            break;
    }
}

void GameWrapper::onGameReady(const std::string& sentGameId) {
    std::string clean;
    for (char c : sentGameId)
        if (c != ' ') clean += rt::asciiLower(c);
    if (clean != sentGameId) {
        writeLog("[ERROR] Game ID is unclean (should be lower case, no spaces)", 2);
        writeLog("Auto-correcting game ID to: " + clean);
    }
    gameId = clean;
    writeLog("Game API Ready:" + clean);
}

void GameWrapper::gameLog(const std::string& text) {
    debug("Log From API:" + text);
    writeLog("API log:" + text);
}

void GameWrapper::onCustomCommand(const std::string& name) {
    gameLog("Custom Command:" + name);
    adverts_.onCustomCommand(name);
}

// --- shutting down

void GameWrapper::shutdownGame() {
    rt::ScopeGuard outside(0);
    if (showingSplash_) {
        removeSplash();
        showingSplash_ = false;
    }
    if (!gameLoader_) return;
    debug("shutting down game");
    if (apiProxy) {
        apiProxy->notifyGame(CONTAINER_GAME_QUITTING);
        apiProxy->dispose();
    }
    releaseGameCallbacks();
    watchGameErrors(0);
    auto loader = gameLoader_;
    if (loaderComplete_) loader->removeEventListener(loaderComplete_);
    if (loaderError_) loader->removeEventListener(loaderError_);
    loaderComplete_ = loaderError_ = 0;
    stage_->removeChild(loader);
    if (gameBackground_) {
        stage_->removeChild(gameBackground_);
        gameBackground_.reset();
    }
    loader->unloadAndStop();
    rt::Loop::instance().keepUntilTurnEnd(loader);
    adverts_.onGameShutdown();
    debug("ad is shut down");
    ++loadGeneration_;
    gameLoader_.reset();
    apiProxy.reset();
    gameURL_.clear();
}

// --- callbacks the game hands over

rt::Value GameWrapper::holdGameCallback(const rt::Value& fn) {
    if (!fn.isCallback()) return {};
    auto held = std::make_shared<rt::Value>(fn);
    gameCallbacks_.push_back(held);
    std::weak_ptr<rt::Value> weak = held;
    return rt::Value(rt::Callback([weak](const rt::ValueList& args) -> rt::Value {
        auto fn = weak.lock();
        if (!fn || fn->isNone()) {
            rt::trace("host: a reply for a game that has gone was dropped");
            return {};
        }
        rt::Value copy = *fn;
        return copy.call(args);
    }));
}

void GameWrapper::releaseGameCallbacks() {
    // The game's functions are its code: drop them while it is still loaded.
    for (auto& held : gameCallbacks_) *held = rt::Value();
    gameCallbacks_.clear();
}

// --- host methods the game calls by name

void GameWrapper::defineMethods() {
    // The object the game holds falls silent once this wrapper's table goes.
    auto self = [this] { return this; };
    auto insights = [this] { return partners.insights; };
    auto nothing = [](const rt::ValueList&) { return rt::Value(); };
    const rt::Value none;
    methods_.bind("isPackageInstalled", self, &GameWrapper::isPackageInstalled);
    methods_.bind("usingGameServices", self, &GameWrapper::usingGameServices);
    methods_.bind("getGameServicesName", self, &GameWrapper::getGameServicesName);
    methods_.bind("displayScoreboard", self, &GameWrapper::displayScoreboard);
    methods_.bind("hideScoreboard", self, &GameWrapper::hideScoreboard);
    methods_.bind("submitScore", self, &GameWrapper::submitScore, "");
    methods_.bind("showAchievements", self, &GameWrapper::showAchievements);
    methods_.bind("grantAchievement", self, &GameWrapper::grantAchievement);
    methods_.bind("hasAchievement", self, &GameWrapper::hasAchievement);
    methods_.bind("showAdvertisement", self, &GameWrapper::showAdvertisement, "", "");
    methods_.bind("chartBoostShowInterstitial", self, &GameWrapper::chartBoostShowInterstitial, "");
    // The game starts a network and asks for more apps that this host does not have.
    methods_.add("initChartBoost", 2, 2, nothing);
    methods_.add("chartBoostShowMoreApps", 0, 0, nothing);
    methods_.bind("getFilePath", self, &GameWrapper::getFilePath);
    methods_.bind("getConfigVariable", self, &GameWrapper::getConfigVariable);
    // Start-up starts the programme from its setting; the game's own start does nothing.
    methods_.add("initPocketChange", 1, 1, nothing);
    methods_.bind("showRewardScreen", self, &GameWrapper::showRewardScreen);
    methods_.bind("showShopScreen", self, &GameWrapper::showShopScreen);
    methods_.bind("showMorePocketChangeGames", self, &GameWrapper::showMorePocketChangeGames);
    methods_.bind("coinsInit", self, &GameWrapper::coinsInit);
    methods_.bind("coinsGetLoggedIn", self, &GameWrapper::coinsGetLoggedIn);
    methods_.bind("coinsGetUsername", self, &GameWrapper::coinsGetUsername);
    methods_.bind("coinsGrant", self, &GameWrapper::coinsGrant, none, none);
    methods_.bind("coinsSpend", self, &GameWrapper::coinsSpend, none, none);
    methods_.bind("insightsInit", insights, &IInsightsService::init);
    methods_.bind("insightsLoadAB", insights, &IInsightsService::loadAB);
    methods_.bind("insightsEvent", insights, &IInsightsService::event);
    methods_.bind("insightsIsABLoaded", insights, &IInsightsService::isABLoaded);
    methods_.bind("insightsGetABVariable", insights, &IInsightsService::getABVariable, "");
    methods_.bind("gamedataSubscribeEmail", self, &GameWrapper::gamedataSubscribeEmail, "", none,
                  none);
    methods_.bind("gamedataLogStat", self, &GameWrapper::gamedataLogStat, "", none, none);
    methods_.bind("getDeviceId", self, &GameWrapper::getDeviceId);
    methods_.bind("reportGameState", self, &GameWrapper::reportGameState);
    methods_.bind("initNotifications", self, &GameWrapper::initNotifications,
                  NOTIFICATION_CHECK_DELAY_MS);
    methods_.bind("checkNotifications", self, &GameWrapper::checkNotifications, false);
    methods_.bind("addFakePackageId", self, &GameWrapper::addFakePackageId);
}

bool GameWrapper::isPackageInstalled(const std::string& packageId) {
    debug("Looking for package:" + packageId);
    std::vector<std::string> list;
    std::optional<std::vector<std::string>> device;
    try {
        device = WrapperTools::getInstalledPackageIDs();
    } catch (...) {
        device.reset();
    }
    if (device && !device->empty()) {
        list = *device;
        if (std::find(list.begin(), list.end(), PACKAGE_ALIAS_FROM) != list.end())
            list.push_back(PACKAGE_ALIAS_TO);
    } else {
        debug("error getting package");
        list = fakePackages_;
    }
    const bool found = std::find(list.begin(), list.end(), packageId) != list.end() ||
                       std::find(list.begin(), list.end(), AIR_PREFIX + packageId) != list.end();
    debug(found ? "found it" : "not found");
    return found;
}

void GameWrapper::setGameServices(std::shared_ptr<IGameServicesAPI> service) {
    gameServices_ = service ? std::move(service) : std::make_shared<NullGameService>();
    gameServicesSet_ = true;
}

bool GameWrapper::usingGameServices() const { return gameServicesSet_; }

std::string GameWrapper::getGameServicesName() const {
    return gameServicesSet_ ? gameServices_->getName() : "none";
}

void GameWrapper::displayScoreboard(const std::string& id) {
    writeLog("DisplayScoreboard: " + id +
             " - This currently does not display within the shim but will show up on device.");
    gameServices_->displayScoreboard(id);
}

void GameWrapper::hideScoreboard() { gameServices_->hideScoreboard(); }

void GameWrapper::submitScore(const std::string& id, double score, const std::string& data) {
    writeLog("Submit Score of " + rt::numberToText(score) + " to leaderboard:" + id +
             " -If you want to also display the leaderboard you must call displayScoreboard "
             "command.");
    gameServices_->submitScore(id, score, data);
}

void GameWrapper::showAchievements() { gameServices_->displayAchievements(); }

void GameWrapper::grantAchievement(const std::string& id) {
    debug("achievement:" + id);
    adverts_.onAchievement(id);
    gameServices_->grantAchievement(id);
}

bool GameWrapper::hasAchievement(const std::string& id) {
    return gameServices_->hasAchievement(id);
}

void GameWrapper::showAdvertisement(const std::string& location, const std::string&) {
    adverts_.showAdvertisement(location);
}

void GameWrapper::chartBoostShowInterstitial(const std::string& location) {
    showAdvertisement(location);
}

std::string GameWrapper::getFilePath(const std::string& name) {
    return FileStorage::getFilePath(name);
}

std::optional<std::string> GameWrapper::getConfigVariable(const std::string& name) {
    auto value = GameConfig::get(name);
    debug("Getting:" + name + " with a value of :" + value.value_or("null"));
    return value;
}

void GameWrapper::showRewardScreen() { adverts_.showRewardScreen(); }

void GameWrapper::showShopScreen() { adverts_.showShopScreen(); }

void GameWrapper::showMorePocketChangeGames() {
    if (controller_)
        controller_->showMoreGames("",
                                   ALSettings::getSetting(POCKET_CHANGE_GAMES_SERVER).value_or(""));
}

void GameWrapper::coinsInit(const std::string& appId, std::int32_t gameNumber) {
    partners.coins->loadSchemas();
    partners.coins->login(getDeviceId(), gameNumber);
    coinsAppId_ = appId;
    coinsGameNumber_ = gameNumber;
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    partners.coins->setAfterLogin([weak] {
        auto self = weak.lock();
        if (self && self->coinsAppId_) self->partners.coins->grantAppInstall(*self->coinsAppId_);
    });
}

bool GameWrapper::coinsGetLoggedIn() const { return partners.coins->loggedIn(); }

std::string GameWrapper::coinsGetUsername() const {
    return coinsGetLoggedIn() ? partners.coins->username() : GUEST_USER;
}

void GameWrapper::coinsGrant(const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             rt::Value onSuccess, rt::Value onError) {
    partners.coins->grant(currency, amount, reason, trigger, holdGameCallback(onSuccess),
                          holdGameCallback(onError));
}

void GameWrapper::coinsSpend(const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             rt::Value onSuccess, rt::Value onError) {
    partners.coins->spend(currency, amount, reason, trigger, holdGameCallback(onSuccess),
                          holdGameCallback(onError));
}

std::string GameWrapper::getDeviceId() {
    try {
        std::string id = WrapperTools::getDeviceID();
        if (!id.empty()) return id;
    } catch (...) {
    }
    return UNKNOWN_DEVICE;
}

void GameWrapper::reportGameState(const std::string& state) {
    writeLog("Game state is:" + state);
    debug("Game state is:" + state);
    adverts_.onGameState(state);
}

void GameWrapper::initNotifications(double checkDelayMs) {
    partners.notifications->init(platformName(ctx_), getDeviceId(), checkDelayMs);
}

void GameWrapper::checkNotifications(bool force) { partners.notifications->check(force); }

void GameWrapper::addFakePackageId(const std::string& packageId) {
    fakePackages_.push_back(packageId);
}

void GameWrapper::gamedataSubscribeEmail(const std::string& email, const std::string& name,
                                         rt::Value onSuccess, rt::Value onError) {
    rt::Value ok = holdGameCallback(onSuccess), err = holdGameCallback(onError);
    VTGameDataAPI::subscribe(
        email, name, [ok](const rt::Value& r) { ok.call({r}); },
        [err](const rt::Value& r) { err.call({r}); });
}

void GameWrapper::gamedataLogStat(std::int32_t stat, const std::string& data, rt::Value onSuccess,
                                  rt::Value onError) {
    rt::Value ok = holdGameCallback(onSuccess), err = holdGameCallback(onError);
    VTGameDataAPI::logStat(
        stat, data, [ok](const rt::Value& r) { ok.call({r}); },
        [err](const rt::Value& r) { err.call({r}); });
}

}  // namespace host
