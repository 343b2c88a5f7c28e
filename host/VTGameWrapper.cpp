/*
 * Turns the descriptor text into a running host. Being added to the stage triggers startUp, which
 * loads the settings, switches on the partners they name, picks the context, sets up the stage,
 * starts the data client, builds the app controller and then hands the game a service. The order
 * matters: settings are read before anything asks for them, the context exists before the
 * controller, and the controller before the game service. The controller, context and screen facts
 * are statics that outlive a wrapper, while the feature flags and partners belong to the instance.
 */
#include "host/VTGameWrapper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "host/apis/VTGameDataAPI.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/AppController.h"
#include "host/vtgamewrapper/GameConfig.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Event.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Stage.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/text/TextFormat.h"

namespace host {

namespace {

// One switch for the whole process, not for each wrapper.
bool debugOn = false;

constexpr double DEBUG_FIELD_SIZE = 600;
constexpr std::uint32_t DEBUG_TEXT_COLOR = 0xFF0000;
constexpr std::uint32_t DEBUG_BACK_COLOR = 0xFFFFFF;

namespace Text {
constexpr const char* RATE_TITLE = "Rate This Game";
constexpr const char* RATE_MESSAGE = "If you like this app, please rate it 5 stars.";
constexpr const char* RATE_NOW = "Rate Now";
constexpr const char* RATE_LATER = "Not Now";
constexpr const char* RATE_NEVER = "Don't ask again";
}  // namespace Text

namespace Stg = StageScale;

constexpr const char* CONTEXT_DESKTOP = "desktop";
constexpr const char* MODE_MULTI = "multi";

std::string sizeText(double w, double h) {
    return rt::numberToText(w) + " x " + rt::numberToText(h);
}

std::string lower(std::string s) { return rt::asciiLower(std::move(s)); }

}  // namespace

// Does not own the wrapper. The constructor sets it, so with two wrappers alive the newer one gets
// the debug lines.
VTGameWrapper* VTGameWrapper::instance = nullptr;
// Held by the class, so the controller and the context stay alive after the wrapper is gone, until
// reset() or another start-up replaces them.
std::shared_ptr<AppController> VTGameWrapper::appController;
std::shared_ptr<AppContext> VTGameWrapper::ctx;
rt::Rectangle VTGameWrapper::originalScreenRect;
std::string VTGameWrapper::ORIENTATION = "unknown";
std::string VTGameWrapper::renderMode = "cpu";

std::shared_ptr<VTGameWrapper> VTGameWrapper::create(std::string descriptorText,
                                                     HostServices services) {
    auto wrapper = std::make_shared<VTGameWrapper>(std::move(descriptorText), std::move(services));
    // Weak, because the wrapper holds this listener: a shared pointer inside it would keep the
    // wrapper alive for good.
    std::weak_ptr<VTGameWrapper> weak = wrapper;
    // The listener removes itself by id, but the id is known only once addEventListener has
    // returned. The shared cell is captured empty and filled by that assignment.
    auto id = std::make_shared<rt::ListenerId>(0);
    *id = wrapper->addEventListener(rt::EventType::ADDED_TO_STAGE, [weak, id](rt::Event&) {
        auto self = weak.lock();
        if (!self) return;
        self->removeEventListener(*id);
        self->startUp();
    });
    return wrapper;
}

// A wrapper made directly has no stage listener and so never starts up; create() adds it.
VTGameWrapper::VTGameWrapper(std::string descriptorText, HostServices services)
    : descriptorText_(std::move(descriptorText)), services_(std::move(services)) {
    instance = this;
}

// The test keeps a newer wrapper current when an older one is destroyed after it.
VTGameWrapper::~VTGameWrapper() {
    if (instance == this) instance = nullptr;
}

// Forgets the wrapper but does not touch it: its flags and started_ stay as they were, so the same
// wrapper will not start up a second time.
void VTGameWrapper::reset() {
    instance = nullptr;
    appController.reset();
    ctx.reset();
    originalScreenRect = rt::Rectangle();
    ORIENTATION = "unknown";
    renderMode = "cpu";
    debugOn = false;
}

bool VTGameWrapper::debugEnabled() { return debugOn; }
void VTGameWrapper::setDebugEnabled(bool on) { debugOn = on; }

// The trace line needs no wrapper, the on-screen line does; with none alive only the trace is
// written.
void VTGameWrapper::textDebug(const std::string& message) {
    if (!debugOn) return;
    rt::trace(DEBUG_PREFIX + message);
    if (instance) instance->appendDebug(message);
}

// The field is made at the first message and kept from then on. A click empties and hides it, and
// the next message brings it back.
void VTGameWrapper::appendDebug(const std::string& message) {
    if (!debugField_) {
        debugField_ = rt::TextField::create();
        debugField_->setSelectable(false);
        debugField_->setTextColor(DEBUG_TEXT_COLOR);
        debugField_->setBackground(true);
        debugField_->setBackgroundColor(DEBUG_BACK_COLOR);
        debugField_->setMultiline(true);
        debugField_->setWordWrap(true);
        debugField_->setSize(DEBUG_FIELD_SIZE, DEBUG_FIELD_SIZE);
        // The field holds its own click listener, so a shared pointer here would make it own
        // itself.
        std::weak_ptr<rt::TextField> weak = debugField_;
        debugField_->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
            if (auto f = weak.lock()) {
                f->setText("");
                f->setVisible(false);
            }
        });
        addChild(debugField_);
    }
    debugField_->appendText(message + "\n");
    debugField_->setVisible(true);
}

void VTGameWrapper::startUp() {
    if (started_) return;
    // Set before any work, so that a call made while start-up is still running returns at once.
    started_ = true;
    rt::Stage* stagePtr = stage();
    if (!stagePtr) return;
    // The controller builder takes a shared stage pointer, and stage() gives a raw one.
    auto stage = std::static_pointer_cast<rt::Stage>(stagePtr->shared_from_this());
    using namespace SettingKey;

    // Comes first because everything below asks ALSettings. The debug switch follows directly, as
    // textDebug drops its lines until that is on.
    ALSettings::loadXML(descriptorText_);
    debugOn = ALSettings::isTrue(DBG);
    textDebug("init");
    renderMode = ALSettings::renderMode();

    HostPartners& partners = services_.partners;
    if (ALSettings::getSetting(RAT) && partners.ratingPrompt->supported()) {
        textDebug("creating rate box");
        // The partner gets these by position, so their order must stay as it is. The setting that
        // turns the prompt on also supplies its one number read from the descriptor.
        rt::ValueList args = {"",
                              Text::RATE_TITLE,
                              Text::RATE_MESSAGE,
                              Text::RATE_NOW,
                              Text::RATE_LATER,
                              Text::RATE_NEVER,
                              0,
                              ALSettings::getNumber(RAT),
                              0,
                              1};
        ratingPromptActive = partners.ratingPrompt->create(args);
    }
    if (auto kik = ALSettings::getSetting(KIK); kik && partners.kiip->supported()) {
        textDebug("Activating Kiip Integration");
        kiipActive = partners.kiip->create(*kik, ALSettings::getSetting(KIS));
    }
    if (auto kok = ALSettings::getSetting(KOK)) partners.marketing->startInstallAttribution(*kok);
    textDebug("Render Mode:" + renderMode);
    // Presence alone decides here, as for APB, GIF and GRA: even the value "false" turns the
    // feature on. Settings read through isTrue need the right value.
    if (ALSettings::getSetting(TPA)) {
        tinyPartnersActive = true;
        partners.crossPromotion->create();
    }
    if (ALSettings::isTrue(CPM)) {
        textDebug("Cpmstar is active");
        useCPMstar = true;
    }
    if (ALSettings::getSetting(APB)) {
        partners.deviceExtensions->enableStoreLogging();
        textDebug("Appebee system activated");
    }
    if (auto pcm = ALSettings::getSetting(PCM)) {
        textDebug("Try init pocketchange");
        pocketChangeActive = true;
        partners.pocketChange->init(*pcm);
        textDebug("Called init pocketchange");
        if (ALSettings::isTrue(PCS)) pocketChangeRewardOnGameStart = true;
    }
    if (auto var = ALSettings::getSetting(VAR)) {
        textDebug("Found var values");
        // A name without a value reaches GameConfig as an empty optional; the text "null" is for
        // the debug line only.
        for (const auto& [name, value] : ALSettings::splitPairs(*var, '|')) {
            textDebug("Adding variable:" + name + " with value:" + value.value_or("null"));
            GameConfig::set(name, value);
        }
    }
    showGameStartAd = ALSettings::isTrue(GSA);
    show3rdPartyWithInternal = ALSettings::isTrue(GAS);
    if (auto pht = ALSettings::getSetting(PHT))
        partners.marketing->startGamesMarketing(*pht, ALSettings::getSetting(PHS));
    if (ALSettings::getSetting(GIF)) {
        textDebug("Using Giftiz.  Creating Overlay");
        useGiftiz = true;
        partners.giftiz->createOverlay(stage);
    }
    // Decided here so that the game's side sees it; the overlay comes after the controller.
    useGramble = ALSettings::getSetting(GRA).has_value();
    initialOrientation = services_.stageOrientation();

    auto contextName = ALSettings::getSetting(CTX);
    textDebug("contextName:" + contextName.value_or("null"));
    if (ALSettings::isTrue(GOV)) partners.socialShare->create();
    auto choice = AppContext::forName(contextName);
    textDebug(choice.debugLine);
    // From here on ctx is used without a null test, so forName has to give a context for every
    // name, an absent one included.
    ctx = choice.context;
    if (contextName && *contextName == CONTEXT_DESKTOP) {
        double w = ALSettings::getNumber(WID), h = ALSettings::getNumber(HEI);
        // Presence is kept apart from the number: a missing side takes the window's present size,
        // while a side that is given but unusable must be refused.
        bool hasW = ALSettings::getSetting(WID).has_value(),
             hasH = ALSettings::getSetting(HEI).has_value();
        // A size that is not a positive number would make no window at all.
        auto usable = [](double v) { return std::isfinite(v) && v >= 1 && v <= 100000; };
        // One bad side drops both: 800 by -5 leaves the window alone. Width 800 with no height
        // keeps the present height. Fractions are cut, so 800.9 becomes 800, and the lower bound
        // of 1 keeps the result above zero.
        if ((hasW && !usable(w)) || (hasH && !usable(h))) {
            rt::logWarn("host: window size setting is not a usable number; ignored");
        } else if (hasW || hasH) {
            int width = hasW ? int(w) : stage->windowWidth();
            int height = hasH ? int(h) : stage->windowHeight();
            services_.setWindowSize(width, height);
        }
    }
    if (ALSettings::isTrue(LOC)) ctx->useMoreGames = false;
    // Needs the context for its platform name, so it cannot move above forName.
    partners.referrals->sendInstallReferrals(ctx->getPlatformName());
    ctx->developer = ALSettings::getSetting(DEV);

    // Measured after the window may have been resized and before setUpStage changes the scale
    // mode, on which the stage's size can depend. The controller is built with this rectangle.
    originalScreenRect = rt::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight());
    textDebug(sizeText(originalScreenRect.width, originalScreenRect.height));
    // A square counts as portrait: 1024 x 600 is landscape, 600 x 600 is not.
    ORIENTATION = originalScreenRect.width > originalScreenRect.height ? "landscape" : "portrait";

    // The setting can only turn this on; otherwise the context's own value stands.
    if (ALSettings::isTrue(TAP)) ctx->wrapperTapToResume = true;
    textDebug(std::string("Tap to resume: ") + (ctx->wrapperTapToResume ? "true" : "false"));

    setUpStage(*stage);

    // Only the exact text "false" skips the splash. An absent setting reads as "" and leaves the
    // context's choice alone.
    if (ALSettings::getSetting(SPL).value_or("") == "false") ctx->skipSplash = true;

    bool multi = ALSettings::getSetting(MOD).value_or("") == MODE_MULTI;
    // Settled before the data client starts, so that the client and the controller are told the
    // same mode.
    if (multi && !services_.launcherAvailable) {
        rt::logWarn("host: the launcher is not part of this build; hosting one game");
        multi = false;
    }
    const std::string referralId = partners.referrals->deviceId();
    // Starts the client ahead of the first logStat, with the platform name the chosen context
    // gives.
    VTGameDataAPI::init(ALSettings::applicationId(), referralId, ctx->getPlatformName(), multi);
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_DEVICE_ID, WrapperTools::getDeviceID());
    textDebug("Passed Init!");

    if (!multi) textDebug("Single.");
    // May be null, as the default builder returns nullptr; useGameService tests for that.
    appController = services_.buildAppController(stage, originalScreenRect, ctx, multi, partners);

    // This list fixes the order of the providers, whatever the order in the descriptor. The key is
    // passed twice, once to find the row and once as the argument for its create. A network this
    // build cannot make still adds an entry, the null provider.
    for (const char* provider : {ZAP, CBI, ADB}) {
        if (ALSettings::getSetting(provider))
            interstitialProviders_.push_back(
                services_.interstitialProviders.choose(provider, provider));
    }
    // Follows the controller, since the service is handed to the controller's game wrapper.
    chooseGameService();

    textDebug(FULLY_INITIALIZED);
    WrapperTools::logDebug(LOG_TAG, FULLY_INITIALIZED);
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_APP_STARTED);

    if (ALSettings::isTrue(NOT)) {
        textDebug("Notifications enabled");
        // 28800000 ms is 8 hours; the debug setting brings it down to 0.
        double delay = NOTIFICATION_CHECK_DELAY_MS;
        if (ALSettings::isTrue(NOD)) {
            textDebug("Notifications in debug mode: No check delay.");
            delay = 0;
        }
        partners.notifications->startUp(ctx->getPlatformName(), WrapperTools::getDeviceID(), delay);
    }
    // Runs after chooseGameService, so the game is handed a service twice and this one comes last.
    // With the default table, which has only the "null" row, it is again a NullGameService.
    if (ALSettings::getSetting(GRA)) {
        textDebug("creating gramble");
        partners.gramble->createOverlay(stage);
        GameServiceChoice gramble;
        gramble.kind = GameServiceChoice::Kind::Gramble;
        useGameService(gramble);
    }
}

// Scaling has three outcomes: the no-scale names, the exact names, and any other value, which
// leaves the stage's mode as it was.
void VTGameWrapper::setUpStage(rt::Stage& stage) {
    using namespace SettingKey;
    std::string stg = ALSettings::getSetting(STG).value_or("");
    if (stg == Stg::NO_SCALE || stg == Stg::NO_SCALE_FORCED || stg == Stg::NO_SCALE_BOTTOM_ALIGN) {
        // Despite its name this setting picks NO_BORDER, not NO_SCALE.
        if (stg == Stg::NO_SCALE_BOTTOM_ALIGN) {
            stage.setScaleMode(rt::ScaleMode::NO_BORDER);
            stage.setAlign("B");
        } else {
            stage.setScaleMode(rt::ScaleMode::NO_SCALE);
            stage.setAlign("TL");
        }
        // The stage holds this listener, so the raw pointer is enough, while a shared one would
        // keep the stage alive through itself.
        rt::Stage* s = &stage;
        stage.addEventListener(rt::EventType::RESIZE, [s](rt::Event&) {
            textDebug(sizeText(s->stageWidth(), s->stageHeight()));
        });
    }
    if (auto adm = ALSettings::getSetting(ADM)) services_.partners.adverts->initBannerNetwork(*adm);
    if (auto flr = ALSettings::getSetting(FLR)) {
        analyticsActive = true;
        services_.partners.marketing->startUsageAnalytics(*flr);
    }
    ALSettings::getSetting(LDB);
    if (stg == Stg::EXACT || stg == Stg::EXACT_FIT) {
        useExactScale = true;
        stage.setScaleMode(rt::ScaleMode::EXACT_FIT);
    }
    textDebug("Stage Scale: " + stage.scaleMode());
    rt::Lifecycle::instance().setKeepAwake(true);
    std::string qua = ALSettings::getSetting(QUA).value_or("");
    // Matched exactly: a missing value, an unknown one or "High" with a capital all give "low".
    std::string quality = (qua == "best" || qua == "high" || qua == "medium") ? qua : "low";
    stage.setQuality(quality);
    textDebug("Stage Quality: " + quality);
}

// The first match wins: AGC, then the "scores" part of ZAP, then GSV. With none of them the choice
// keeps its Null kind and still goes through the table.
void VTGameWrapper::chooseGameService() {
    using namespace SettingKey;
    GameServiceChoice choice;
    if (auto agc = ALSettings::getSetting(AGC)) {
        // Features are found as substrings in any letter case: "Achievements,Whispersync" sets two
        // flags and leaves leaderboards false.
        std::string features = lower(*agc);
        choice.kind = GameServiceChoice::Kind::AmazonGameCircle;
        choice.start = true;
        choice.achievements = features.find("achievements") != std::string::npos;
        choice.leaderboards = features.find("leaderboards") != std::string::npos;
        choice.whispersync = features.find("whispersync") != std::string::npos;
        textDebug("Using GameServices: AmazonGameCircleService");
    } else if (ALSettings::getSubSetting(ZAP, "scores").value_or("") == "true") {
        // start stays false for this kind, unlike the two that set it.
        choice.kind = GameServiceChoice::Kind::Heyzap;
        textDebug("Using GameServices: Heyzap Service");
    } else if (auto gsv = ALSettings::getSetting(GSV)) {
        if (*gsv == "gogamingo") {
            choice.kind = GameServiceChoice::Kind::Gogamingo;
            choice.start = true;
            choice.gogamingoId = ALSettings::getSetting(GOG);
            textDebug("Using GameServices: Gogamingo");
        } else {
            textDebug("Using Null GameServices");
        }
    }
    useGameService(choice);
}

// The name finds the row and the whole choice goes to that row's create. A kind without a row gets
// the null service and a trace line. With no controller the service is still made, then released
// on return.
void VTGameWrapper::useGameService(const GameServiceChoice& choice) {
    auto service = services_.gameServices.choose(choice.name(), choice);
    if (appController) appController->gameWrapper->setGameServices(std::move(service));
}

// These strings are lookup keys: a row registered under any other spelling is not found, and the
// null service is used instead.
const char* GameServiceChoice::name() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::AmazonGameCircle:
            return "AmazonGameCircle";
        case Kind::Heyzap:
            return "Heyzap";
        case Kind::Gogamingo:
            return "Gogamingo";
        case Kind::Gramble:
            return "Gramble";
    }
    // Reached only by a value outside the enumerators. Having no default case lets a compiler warn
    // when a new kind is left out.
    return "null";
}

}  // namespace host
