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
#include "host/vtgamewrapper/GameConfig.h"
#include "host/vtgamewrapper/LocalLoader.h"
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/module/Pack.h"

namespace host {

namespace {

constexpr const char* AIR_PREFIX = "air.";
constexpr const char* ALN_TOP = "top";
constexpr const char* SPLASH_CLIP_KEY = "splash";
constexpr const char* POCKET_CHANGE_GAMES_SERVER = "pocketChangeGamesServer";

namespace Custom {
constexpr const char* POST_ON_WALL = "postOnWall";
constexpr const char* INVITE_FRIEND = "inviteFriend";
constexpr const char* SHOW_3RD_PARTY_AD = "show3rdpartyad";
constexpr const char* SHOW_TINY_VILLAGE_PROMO = "showTinyVillagePromo";
constexpr const char* EXECUTE_TINY_VILLAGE_PROMO = "executeTinyVillagePromo";
constexpr const char* INCREMENT_RATE_PROMPT = "incrementRatePrompt";
}  // namespace Custom

namespace Location {
constexpr const char* GAME_START = "gameStart";
constexpr const char* GAME_END_SCREEN = "gameEndScreen";
constexpr const char* SYNCED_WITH_INTERNAL = "synced with internall 300x250";
}  // namespace Location

namespace Platform {
constexpr const char* DESKTOP = "desktop";
constexpr const char* NOOK = "nook";
constexpr const char* APPWORLD = "appworld";
constexpr const char* ARK = "ark";
}  // namespace Platform

constexpr const char* COMING_SOON = "Coming Soon...  Tap to close.";
constexpr const char* GIFTIZ_LEVEL_DONE = "level0completed";
constexpr const char* GIFTIZ_MISSION_DONE = "giftizMissionComplete";
constexpr const char* STATE_MAIN_MENU = "main_menu";

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

void skipped(const char* what) {
    rt::trace(std::string("host: ") + what + " not available; skipped");
}

template <typename Fn, typename... Args>
void run(const Fn& fn, const char* what, Args&&... args) {
    if (fn) {
        fn(std::forward<Args>(args)...);
    } else {
        skipped(what);
    }
}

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
      controller_(controller) {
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
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (wrapper && wrapper->showGameStartAd) showAdvertisement(Location::GAME_START);
    if (wrapper && wrapper->pocketChangeRewardOnGameStart)
        run(partners.showPartnerRewards, "partner rewards screen");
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
    if (command == CMD_CUSTOM_COMMAND) {
        onCustomCommand(argText(args, 0));
    } else if (command == CMD_LOG) {
        gameLog(argText(args, 0));
    } else if (command == CMD_CHANGE_PROFILE) {
        writeLog("onChangeProfile function");
    } else if (command == CMD_SHOW_LEADERBOARD) {
        const std::string id = argText(args, 0);
        writeLog("Show leaderboard command received for stat: " + id);
        displayScoreboard(id);
    } else if (command == CMD_OPEN_APP_PURCHASE_PAGE) {
        if (ctx_) {
            AppController* controller = controller_;
            ctx_->openAppPurchasePage(argText(args, 0), [controller] {
                if (controller) controller->showMoreGames();
            });
        }
    } else if (command == CMD_SHOW_AD) {
        onShowAd(args.size() > 0 ? args[0].toNumber() : NAN,
                 args.size() > 1 ? args[1].toNumber() : NAN);
    } else if (command == CMD_REMOVE_AD) {
        if (bannerShown_) {
            run(partners.shutdownBanner, "banner area");
            bannerShown_ = false;
        }
        if (partners.hidePocketChangeOverlay) partners.hidePocketChangeOverlay();
    } else if (command == CMD_SHOW_NEXT_AD) {
        if (bannerShown_) run(partners.nextBanner, "banner area");
    } else if (command == CMD_RECEIVE_STAT) {
        writeLog("Stat Received, Name:" + argText(args, 0) +
                 " value:" + std::to_string(args.size() > 1 ? args[1].toInt32() : 0) +
                 " statType:" + argText(args, 3));
    } else if (command == CMD_PAUSE_GAME) {
        notifyGame(CONTAINER_GAME_PAUSING);
    } else if (command == CMD_RESUME_GAME) {
        notifyGame(CONTAINER_GAME_RESUMED);
    } else if (command == CMD_GAME_READY) {
        VTGameDataAPI::comboGameLoaded(sentGameId);
        onGameReady(sentGameId);
    } else if (command == CMD_QUIT_GAME) {
        VTGameDataAPI::unloadComboGame();
        writeLog("Game Quit.");
    }
    signaller.dispatch(command);
}

void GameWrapper::onGameReady(const std::string& sentGameId) {
    std::string clean;
    for (char c : sentGameId)
        if (c != ' ') clean += char(std::tolower(static_cast<unsigned char>(c)));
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
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (name == Custom::POST_ON_WALL) {
        if (partners.socialPostOnWall) partners.socialPostOnWall();
    } else if (name == Custom::INVITE_FRIEND) {
        if (partners.socialInviteFriend) partners.socialInviteFriend();
    } else if (name == Custom::SHOW_3RD_PARTY_AD) {
        showAdvertisement(Location::GAME_END_SCREEN);
    } else if (name == Custom::SHOW_TINY_VILLAGE_PROMO) {
        if (wrapper && wrapper->tinyPartnersActive) run(partners.crossPromoShow, "cross-promotion");
    } else if (name == Custom::EXECUTE_TINY_VILLAGE_PROMO) {
        if (wrapper && wrapper->tinyPartnersActive)
            run(partners.crossPromoExecute, "cross-promotion");
    } else if (name == Custom::INCREMENT_RATE_PROMPT) {
        if (wrapper && wrapper->ratingPromptActive && partners.ratingCountEvent)
            partners.ratingCountEvent();
    }
}

void GameWrapper::onShowAd(double x, double y) {
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (wrapper && wrapper->show3rdPartyWithInternal) {
        const double now = rt::Loop::instance().now();
        if (now - lastInternalAdAt_ > INTERNAL_AD_GAP_MS) {
            showAdvertisement(Location::SYNCED_WITH_INTERNAL);
            lastInternalAdAt_ = now;
        } else {
            debug("Ad already shown within the last 45 seconds.");
        }
    }
    if (bannerShown_) {
        run(partners.shutdownBanner, "banner area");
        bannerShown_ = false;
    }
    debug("showing ad");
    const double lx = gameLoader_ ? std::round(gameLoader_->x()) : 0;
    const double ly = gameLoader_ ? std::round(gameLoader_->y()) : 0;
    // Game coordinates to stage coordinates; a coordinate that is no number is 0.
    auto whole = [](double v) { return std::isfinite(v) ? int(std::trunc(v)) : 0; };
    if (partners.showBanner) {
        partners.showBanner(whole(x) + int(lx), whole(y) + int(ly));
        bannerShown_ = true;
    } else {
        skipped("banner area");
    }
    if (auto pco = ALSettings::getPosition(SettingKey::PCO)) {
        if (!pcOverlayMade_) debug("Getting ready to create pc overlay");
        pcOverlayMade_ = true;
        run(partners.showPocketChangeOverlay, "PocketChange overlay", pco->first, pco->second);
    }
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
    if (bannerShown_) {
        run(partners.shutdownBanner, "banner area");
        bannerShown_ = false;
    }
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
    auto self = [this]() { return this; };
    using A = const rt::ValueList&;
    auto t = [](A a, std::size_t i, const std::string& d = "") { return argText(a, i, d); };
    auto none = [] { return rt::Value(); };
    methods_.add("isPackageInstalled", 1, 1,
                 [=](A a) { return rt::Value(self()->isPackageInstalled(t(a, 0))); });
    methods_.add("usingGameServices", 0, 0,
                 [=](A) { return rt::Value(self()->usingGameServices()); });
    methods_.add("getGameServicesName", 0, 0,
                 [=](A) { return rt::Value(self()->getGameServicesName()); });
    methods_.add("displayScoreboard", 1, 1, [=](A a) {
        self()->displayScoreboard(t(a, 0));
        return none();
    });
    methods_.add("hideScoreboard", 0, 0, [=](A) {
        self()->hideScoreboard();
        return none();
    });
    methods_.add("submitScore", 2, 3, [=](A a) {
        self()->submitScore(t(a, 0), a[1].toNumber(), t(a, 2));
        return none();
    });
    methods_.add("showAchievements", 0, 0, [=](A) {
        self()->showAchievements();
        return none();
    });
    methods_.add("grantAchievement", 1, 1, [=](A a) {
        self()->grantAchievement(t(a, 0));
        return none();
    });
    methods_.add("hasAchievement", 1, 1,
                 [=](A a) { return rt::Value(self()->hasAchievement(t(a, 0))); });
    methods_.add("showAdvertisement", 0, 2, [=](A a) {
        self()->showAdvertisement(t(a, 0), t(a, 1));
        return none();
    });
    methods_.add("chartBoostShowInterstitial", 0, 1, [=](A a) {
        self()->chartBoostShowInterstitial(t(a, 0));
        return none();
    });
    methods_.add("initChartBoost", 2, 2, [=](A) { return none(); });
    methods_.add("chartBoostShowMoreApps", 0, 0, [=](A) { return none(); });
    methods_.add("getFilePath", 1, 1, [=](A a) { return rt::Value(self()->getFilePath(t(a, 0))); });
    methods_.add("getConfigVariable", 1, 1, [=](A a) {
        auto v = self()->getConfigVariable(t(a, 0));
        return v ? rt::Value(*v) : rt::Value();
    });
    methods_.add("initPocketChange", 1, 1, [=](A) { return none(); });
    methods_.add("showRewardScreen", 0, 0, [=](A) {
        self()->showRewardScreen();
        return none();
    });
    methods_.add("showShopScreen", 0, 0, [=](A) {
        self()->showShopScreen();
        return none();
    });
    methods_.add("showMorePocketChangeGames", 0, 0, [=](A) {
        self()->showMorePocketChangeGames();
        return none();
    });
    methods_.add("coinsInit", 2, 2, [=](A a) {
        self()->coinsInit(t(a, 0), a[1].toInt32());
        return none();
    });
    methods_.add("coinsGetLoggedIn", 0, 0,
                 [=](A) { return rt::Value(self()->coinsGetLoggedIn()); });
    methods_.add("coinsGetUsername", 0, 0,
                 [=](A) { return rt::Value(self()->coinsGetUsername()); });
    auto coins = [=](bool grant) {
        return [=](A a) {
            GameWrapper* w = self();
            auto& fn = grant ? w->partners.coinsGrant : w->partners.coinsSpend;
            rt::Value ok = w->holdGameCallback(a.size() > 4 ? a[4] : rt::Value());
            rt::Value err = w->holdGameCallback(a.size() > 5 ? a[5] : rt::Value());
            run(fn, "coins client", t(a, 0), a[1].toInt32(), t(a, 2), t(a, 3), ok, err);
            return rt::Value();
        };
    };
    methods_.add("coinsGrant", 4, 6, coins(true));
    methods_.add("coinsSpend", 4, 6, coins(false));
    methods_.add("insightsInit", 2, 2, [=](A a) {
        run(self()->partners.insightsInit, "analytics", t(a, 0), t(a, 1));
        return none();
    });
    methods_.add("insightsLoadAB", 1, 1, [=](A a) {
        run(self()->partners.insightsLoadAB, "analytics", t(a, 0));
        return none();
    });
    methods_.add("insightsEvent", 1, 1, [=](A a) {
        run(self()->partners.insightsEvent, "analytics", t(a, 0));
        return none();
    });
    methods_.add("insightsIsABLoaded", 1, 1, [=](A a) {
        auto& fn = self()->partners.insightsIsABLoaded;
        return rt::Value(fn ? fn(t(a, 0)) : false);
    });
    methods_.add("insightsGetABVariable", 2, 3, [=](A a) {
        auto& fn = self()->partners.insightsGetABVariable;
        return rt::Value(fn ? fn(t(a, 0), t(a, 1), t(a, 2)) : t(a, 2));
    });
    methods_.add("gamedataSubscribeEmail", 1, 4, [=](A a) {
        self()->gamedataSubscribeEmail(t(a, 0), t(a, 1), a.size() > 2 ? a[2] : rt::Value(),
                                       a.size() > 3 ? a[3] : rt::Value());
        return none();
    });
    methods_.add("gamedataLogStat", 1, 4, [=](A a) {
        self()->gamedataLogStat(a[0].toInt32(), t(a, 1), a.size() > 2 ? a[2] : rt::Value(),
                                a.size() > 3 ? a[3] : rt::Value());
        return none();
    });
    methods_.add("getDeviceId", 0, 0, [=](A) { return rt::Value(self()->getDeviceId()); });
    methods_.add("reportGameState", 1, 1, [=](A a) {
        self()->reportGameState(t(a, 0));
        return none();
    });
    methods_.add("initNotifications", 0, 1, [=](A a) {
        self()->initNotifications(a.empty() ? NOTIFICATION_CHECK_DELAY_MS : a[0].toNumber());
        return none();
    });
    methods_.add("checkNotifications", 0, 1, [=](A a) {
        self()->checkNotifications(!a.empty() && a[0].toBool());
        return none();
    });
    methods_.add("addFakePackageId", 1, 1, [=](A a) {
        self()->addFakePackageId(t(a, 0));
        return none();
    });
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

bool GameWrapper::usingGameServices() const { return gameServicesAPI != nullptr; }

std::string GameWrapper::getGameServicesName() const {
    return gameServicesAPI ? gameServicesAPI->getName() : "none";
}

void GameWrapper::displayScoreboard(const std::string& id) {
    writeLog("DisplayScoreboard: " + id +
             " - This currently does not display within the shim but will show up on device.");
    if (gameServicesAPI) gameServicesAPI->displayScoreboard(id);
}

void GameWrapper::hideScoreboard() {
    if (gameServicesAPI) gameServicesAPI->hideScoreboard();
}

void GameWrapper::submitScore(const std::string& id, double score, const std::string& data) {
    writeLog("Submit Score of " + rt::numberToText(score) + " to leaderboard:" + id +
             " -If you want to also display the leaderboard you must call displayScoreboard "
             "command.");
    if (gameServicesAPI) gameServicesAPI->submitScore(id, score, data);
}

void GameWrapper::showAchievements() {
    if (gameServicesAPI) gameServicesAPI->displayAchievements();
}

void GameWrapper::grantAchievement(const std::string& id) {
    debug("achievement:" + id);
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (wrapper && wrapper->useGiftiz && (id == GIFTIZ_LEVEL_DONE || id == GIFTIZ_MISSION_DONE)) {
        debug("gift mission complete");
        run(partners.giftizMissionComplete, "Giftiz overlay");
    }
    if (wrapper && wrapper->kiipActive) {
        debug("Calling Kiip Achievement with:" + id);
        run(partners.kiipSaveMoment, "Kiip", id);
    }
    if (gameServicesAPI) gameServicesAPI->grantAchievement(id);
}

bool GameWrapper::hasAchievement(const std::string& id) {
    return gameServicesAPI ? gameServicesAPI->hasAchievement(id) : false;
}

void GameWrapper::showAdvertisement(const std::string& location, const std::string&) {
    debug("show advertisement:" + location);
    writeLog("Showing 3rd Party Ad");
    const std::string platform = platformName(ctx_);
    if (platform == Platform::DESKTOP || platform == Platform::NOOK) {
        run(partners.showPartnerAdvert, "partner advert");
        return;
    }
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (wrapper && wrapper->ratingPromptActive) {
        debug("incrementing rate box");
        const bool before = partners.ratingConditionsMet && partners.ratingConditionsMet();
        if (partners.ratingSupported && partners.ratingSupported() && partners.ratingCountEvent)
            partners.ratingCountEvent();
        const bool after = partners.ratingConditionsMet && partners.ratingConditionsMet();
        if (!before && after) return;  // the rating prompt takes this turn
    }
    run(partners.showInterstitial, "interstitial adverts", location);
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

void GameWrapper::showRewardScreen() {
    const std::string platform = platformName(ctx_);
    if (platform == Platform::APPWORLD || platform == Platform::ARK) return;
    if (platform == Platform::DESKTOP) {
        run(partners.showLocalRewards, "local rewards screen");
    } else {
        run(partners.showPartnerRewards, "partner rewards screen");
    }
}

void GameWrapper::showShopScreen() {
    const std::string platform = platformName(ctx_);
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    if (platform == Platform::APPWORLD || platform == Platform::ARK) {
        if (stage_) stage_->addChild(ShowMessage::create(screenRect_, COMING_SOON));
    } else if (platform == Platform::DESKTOP) {
        run(partners.showLocalShop, "local shop screen");
    } else if (wrapper && wrapper->pocketChangeActive) {
        run(partners.showPartnerShop, "partner shop");
    }
    if (wrapper && wrapper->useGiftiz) run(partners.giftizButtonAction, "Giftiz overlay");
}

void GameWrapper::showMorePocketChangeGames() {
    if (controller_)
        controller_->showMoreGames("",
                                   ALSettings::getSetting(POCKET_CHANGE_GAMES_SERVER).value_or(""));
}

void GameWrapper::coinsInit(const std::string& appId, std::int32_t gameNumber) {
    run(partners.coinsLoadSchemas, "coins client");
    run(partners.coinsLogin, "coins client", getDeviceId(), gameNumber);
    coinsAppId_ = appId;
    coinsGameNumber_ = gameNumber;
    std::weak_ptr<GameWrapper> weak = weak_from_this();
    run(partners.coinsSetAfterLogin, "coins client", [weak] {
        auto self = weak.lock();
        if (self && self->coinsAppId_ && self->partners.coinsGrantAppInstall)
            self->partners.coinsGrantAppInstall(*self->coinsAppId_);
    });
}

bool GameWrapper::coinsGetLoggedIn() const {
    return partners.coinsLoggedIn && partners.coinsLoggedIn();
}

std::string GameWrapper::coinsGetUsername() const {
    if (coinsGetLoggedIn() && partners.coinsUsername) return partners.coinsUsername();
    return GUEST_USER;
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
    VTGameWrapper* wrapper = VTGameWrapper::instance;
    const bool mainMenu = state == STATE_MAIN_MENU;
    if (wrapper && wrapper->useGiftiz) {
        if (mainMenu) debug("Showing Giftiz Overlay");
        run(partners.giftizOverlayShown, "Giftiz overlay", mainMenu);
    }
    const bool gramble = wrapper && wrapper->useGramble;
    debug(std::string("Gramble state:") + (gramble ? "true" : "false"));
    if (gramble) {
        if (mainMenu) debug("Showing Gramble Overlay");
        run(partners.grambleOverlayShown, "Gramble overlay", mainMenu);
    }
}

void GameWrapper::initNotifications(double checkDelayMs) {
    run(partners.initNotifications, "notifications", platformName(ctx_), getDeviceId(),
        checkDelayMs);
}

void GameWrapper::checkNotifications(bool force) {
    run(partners.checkNotifications, "notifications", force);
}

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
