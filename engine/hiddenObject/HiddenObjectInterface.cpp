/*
 * Runs a level from its settings to the next scene. receiveData clears the last level, builds the
 * items and picks those to ask for; gameTimer then lowers timeLeft while taps lead to itemFound or
 * a miss penalty. Finding the last item brings bonus rounds, a count of the remaining time into
 * points, or nextLevel directly; after a wait and a tap, nextLevel2 moves on. Progress is shared
 * through GameState variables, while levelEnded_, bonusOffered_ and tapToContinue decide which
 * step may run.
 */
#include "engine/hiddenObject/HiddenObjectInterface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/SoundManager.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
#include "engine/core/Utility.h"
#include "engine/effects/BadClickParticleSettings.h"
#include "engine/effects/FoundAreaParticleSettings.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/effects/RevealHintParticleSettings.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/display/Stage.h"
#include "runtime/render/GlowFilter.h"
#include "runtime/tween/Tween.h"

namespace engine {
namespace {

constexpr double BUILD_FADE_MS = 300;
constexpr double BUILD_FADE_STEP_MS = 100;
constexpr double POPUP_GLOW_BLUR = 6;
constexpr double POPUP_GLOW_STRENGTH = 2;

// isspace is undefined for negative values other than EOF, which a plain char beyond ASCII can be,
// so the lambda takes an unsigned char.
std::string withoutWhiteSpace(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
            s.end());
    return s;
}

bool isTrue(pugi::xml_node n, const char* a) {
    return std::string(n.attribute(a).value()) == "true";
}

// A game variable the play counts with; one that is not a usable number is
// reported and the usual value taken, so no NaN reaches the score or a count.
double playNumber(const char* name, double fallback, bool count) {
    rt::Value v = GameState::getVar(name);
    double n = v.toNumber();
    // A count must also be whole and at least 1, so 2.5 and 0 both give the fallback. itemFound
    // relies on whole counts when it compares the items left with exactly 0.
    bool usable = std::isfinite(n) && (!count || (n >= 1 && n == std::floor(n)));
    if (usable) return n;
    DocumentWarnings::warn("game variable " + std::string(name), v.toText(),
                           std::string(count ? "not a count of items" : "not a number") +
                               "; the play uses " + rt::numberToText(fallback));
    return fallback;
}

// The list must not be empty, since back and pop_back are undefined then; the callers see to that.
// Taking the item out keeps a later draw from picking it again.
template <class T>
T takeLast(std::vector<T>& list) {
    T v = list.back();
    list.pop_back();
    return v;
}

}  // namespace

HiddenObjectInterface::HiddenObjectInterface(HiddenObjectGame* owner) : hoGame(owner) {}

// Built in two steps because init calls shared_from_this, which needs a shared_ptr that already
// owns the object; inside the constructor there is none.
std::shared_ptr<HiddenObjectInterface> HiddenObjectInterface::create(HiddenObjectGame* owner) {
    auto element = std::make_shared<HiddenObjectInterface>(owner);
    element->init();
    return element;
}

HiddenObjectInterface::~HiddenObjectInterface() {
    // The handlers hold weak pointers and would do nothing, but their entries would stay
    // registered, so each name and id kept by registerActions is given back.
    for (const auto& [name, id] : actions_) ActionManager::unregister(name, id);
    if (auto source = keySource_.lock(); source && keyListener_)
        source->removeEventListener(keyListener_);
}

void HiddenObjectInterface::init() {
    sceneData = GameData::scenes();
    GameState::setVar("totalScenes", double(GameData::levelCount()));
    popupTextFont = GameState::getText("font1");

    // updateTimeDisplay divides its per-second rates by the same checkPerSecond, so changing that
    // number alters how finely the clock and the hint power move, not how fast.
    gameTimer = std::make_shared<rt::Timer>(1000 / checkPerSecond, MAX_CLOCK_TICKS);
    // The timer belongs to this object: a handler with a strong pointer to it would form a cycle
    // and keep both alive.
    std::weak_ptr<HiddenObjectInterface> weak =
        std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    gameTimer->addEventListener(rt::EventType::TIMER, [weak](rt::Event&) {
        auto self = weak.lock();
        if (!self) return;
        // A level whose menu has gone (another menu shown from its enter
        // action, or by a button) is over: its clock must not lose the game later.
        if (!self->onStage()) {
            self->stopTimer();
            return;
        }
        self->updateTimeDisplay();
    });
    levelAdvanceWait = std::make_shared<rt::Timer>(LEVEL_ADVANCE_WAIT_MS, 1);

    currentItems.clear();
    itemLayer_ = std::make_shared<rt::Sprite>();
    textLayer_ = std::make_shared<rt::Sprite>();
    // Popups and particles lie above the items, and would otherwise catch taps meant for them.
    textLayer_->setMouseEnabled(false);
    textLayer_->setMouseChildren(false);
    addChild(itemLayer_);
    addChild(textLayer_);

    itemFindDisplay = HiddenObjectFindTheseDisplay::create(this);
    AssetLibrary::registerClip(ITEM_LIST_KEY, itemFindDisplay);

    itemLayer_->addEventListener(rt::EventType::CLICK, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->mouseClick(e);
    });
    levelAdvanceWait->addEventListener(rt::EventType::TIMER_COMPLETE, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->allowNextLevel();
    });

    // Has to follow the creation of textLayer_, to which it adds the particle view.
    setupParticleEffects();
    registerActions();
    listenForKeys();
}

void HiddenObjectInterface::registerActions() {
    std::weak_ptr<HiddenObjectInterface> weak =
        std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    // Each but "nextLevel" does nothing while the play is not shown. The
    // element is kept alive through the handler: it may end the level.
    auto shown = [weak](void (*fn)(HiddenObjectInterface&)) {
        // fn is a plain function pointer, so the lambdas handed in capture nothing and receive the
        // element as their argument.
        return [weak, fn] {
            auto self = weak.lock();
            if (self && self->onStage()) fn(*self);
        };
    };
    auto add = [this](const char* name, std::function<void()> fn) {
        actions_.emplace_back(name, ActionManager::registerAction(name, std::move(fn)));
    };
    add(ACTION_SHOW_HINT, shown([](HiddenObjectInterface& e) { e.showHint(); }));
    add(ACTION_PAUSE, shown([](HiddenObjectInterface& e) {
            ActionManager::doAction(ACTION_PAUSE_SINGLE_SOUND);
            GameState::setVar("gamePaused", GameState::TRUE_TEXT);
            e.gameTimer->stop();
        }));
    add(ACTION_RESUME, shown([](HiddenObjectInterface& e) {
            ActionManager::doAction(ACTION_RESUME_SINGLE_SOUND);
            GameState::setVar("gamePaused", GameState::FALSE_TEXT);
            // Resuming must not start a clock that something other than the pause holds back, such
            // as a bonus round on offer, the counting of points or a level that has ended.
            if (e.roundRunning()) e.gameTimer->start();
        }));
    // Only the offered round: a stray button or host command must not start
    // a round of a level that has moved on.
    add(ACTION_START_BONUS_ROUND, shown([](HiddenObjectInterface& e) {
            if (e.bonusOffered_) e.startBonusRound();
        }));
    add(ACTION_NEXT_LEVEL, [weak] {
        if (auto self = weak.lock()) self->nextLevel();
    });
    add(ACTION_START_TIMER, shown([](HiddenObjectInterface& e) {
            if (!e.roundRunning()) return;
            e.gameTimer->reset();
            e.gameTimer->start();
        }));
}

void HiddenObjectInterface::listenForKeys() {
    auto stage = rt::Stage::instance();
    if (!stage) return;
    std::weak_ptr<HiddenObjectInterface> weak =
        std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    keySource_ = stage;
    keyListener_ = stage->addEventListener(rt::EventType::KEY_DOWN, [weak](rt::Event& e) {
        auto self = weak.lock();
        auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
        if (!self || !key || !self->onStage()) return;
        // The key works only while cheatsOn is true, and goes through nextLevel, so the level
        // still ends in the usual way.
        if (key->keyCode == KEY_NEXT_LEVEL && GameState::isTrueText("cheatsOn")) self->nextLevel();
    });
}

rt::FilterList HiddenObjectInterface::popupGlow(std::uint32_t colour) const {
    return {std::make_shared<rt::GlowFilter>(colour, 1, POPUP_GLOW_BLUR, POPUP_GLOW_BLUR,
                                             POPUP_GLOW_STRENGTH, 1)};
}

// Brings clocks and flags back to a point from which a level can start, wherever the last one
// stopped. levelAdvanceWait is reset too, or its completion would offer "Tap to continue" over the
// new level.
void HiddenObjectInterface::stopWhatTheLastLevelLeft() {
    stopTimer();
    levelAdvanceWait->reset();
    tapToContinue = false;
    newLevelCounter = 0;
    stopCounting();
    stopRunningOutLoop();
    levelEnded_ = false;
    withdrawOffer();
}

void HiddenObjectInterface::withdrawOffer() {
    // An offer left behind would show a panel whose button does nothing.
    if (bonusOffered_) GameState::setVar("showBonusRoundMessage", GameState::FALSE_TEXT);
    bonusOffered_ = false;
}

// The pause and timer actions ask this before starting the clock. An offered bonus round does not
// count as running, because its clock waits for startBonusRound.
bool HiddenObjectInterface::roundRunning() const {
    return hasSettings() && currentSceneData && !levelEnded_ && !bonusOffered_ && !counting() &&
           !tapToContinue;
}

void HiddenObjectInterface::stopRunningOutLoop() {
    // clockTicking records that updateTimeDisplay started the loop; while it is false, a loop
    // begun elsewhere is left playing.
    if (!clockTicking) return;
    if (auto* sound = SoundManager::REFERENCE()) sound->stopLoop();
    clockTicking = false;
}

void HiddenObjectInterface::stopCounting() {
    if (countingListener_) removeEventListener(countingListener_);
    // 0 means no listener, which is what counting is tested by before awardBonusPoints adds one.
    countingListener_ = 0;
}

// sceneText holds the name of a game variable and not the text itself, while musicAudio is used
// directly. The variable named after the level is looked up last and so wins over the custom row:
// for currentLevel 3 it is "scene3text".
void HiddenObjectInterface::applyLevelInformation(const std::string& sceneName) {
    if (GameData::hasCustomLevelInformation()) {
        if (pugi::xml_node row = GameData::customLevelInformation(sceneName)) {
            if (row.attribute("sceneText")) {
                GameState::setVar("showStoryText", GameState::TRUE_TEXT);
                GameState::setVar("storyText",
                                  GameState::getVar(row.attribute("sceneText").value()));
            }
            if (row.attribute("musicAudio")) {
                GameState::setVar("currentMusic", std::string(row.attribute("musicAudio").value()));
                ActionManager::doAction(ACTION_RESUME_MUSIC);
            }
        }
    }
    std::string levelText =
        "scene" + rt::numberToText(GameState::getNumber("currentLevel")) + "text";
    if (GameState::isSet(levelText)) {
        GameState::setVar("showStoryText", GameState::TRUE_TEXT);
        GameState::setVar("storyText", GameState::getVar(levelText));
    }
}

void HiddenObjectInterface::receiveData(const pugi::xml_node& settings) {
    // Comes first, so that no timer or counting of the last level acts on the new settings.
    stopWhatTheLastLevelLeft();
    acceptTaps = true;
    // The menu's document may be replaced while the level runs: keep a copy.
    // Copied through a fresh document: the settings may be our own copy.
    pugi::xml_document fresh;
    fresh.append_copy(settings);
    settingsCopy_.reset(fresh);
    // myData points into settingsCopy_ and must be fetched again after the reset, which frees the
    // nodes of the former copy.
    myData = settingsCopy_.first_child();
    GameState::setVar("currentMode", GameState::getVar("currentMenuName"));
    freeMissCount = FREE_MISSES;

    double level = GameState::getNumber("currentLevel");
    pugi::xml_node row = GameData::level(level);
    std::string sceneName = row.attribute("name").value();
    pugi::xml_node scene = row ? GameData::scene(sceneName) : pugi::xml_node();
    // With no level row or no scene there is nothing to play: items and candidate lists are
    // emptied, taps are refused, and the method returns before a clock is started or progress
    // saved.
    if (!row || !scene) {
        rt::logError(!row ? "Play: the level order has no level " + rt::numberToText(level)
                          : "Play: the scene document has no scene \"" + sceneName + "\"");
        clearItems();
        itemFindDisplay->clearItems();
        activeItemList.clear();
        alwaysItemList.clear();
        featureItemList.clear();
        normalItemList.clear();
        currentSceneData = {};
        acceptTaps = false;
        return;
    }
    levelUseBonus = std::string(row.attribute("useBonus").value()) != GameState::FALSE_TEXT;
    // The action runs before itemsToFindPerLevel and the story text are read, so it can still
    // change the variables they come from.
    if (row.attribute("onEnterAction"))
        ActionManager::doAction(row.attribute("onEnterAction").value());
    GameState::setVar("gamePaused", GameState::FALSE_TEXT);
    itemsToFindPerLevel = playNumber("itemsToFindPerLevel", DEFAULT_ITEMS_TO_FIND, true);
    currentSceneData = scene;
    applyLevelInformation(sceneName);

    clearItems();
    itemFindDisplay->clearItems();

    newLevelCounter = 0;
    levelPassed = false;
    alwaysItemList.clear();
    featureItemList.clear();
    normalItemList.clear();
    foundItems = 0;
    timeSpeed = 1;
    scoreMult = 1;
    bonusRoundNumber = 1;
    // Written before buildScene, like foundItems above: selectActiveItems lowers itemsLeft when
    // the scene has too few candidates, and a later write would undo that.
    GameState::setVar("itemsLeft", itemsToFindPerLevel);

    buildScene();

    // Must precede formatTime, which takes a time of 0 or less as the end of the level.
    GameState::setVar("timeLeft", LEVEL_TIME);
    formatTime();
    GameState::setVar("displayPageNumber", GameState::getNumber("currentLevel") + 1);
    GameState::saveProgress();
}

void HiddenObjectInterface::clearItems() {
    for (auto it = currentItems.rbegin(); it != currentItems.rend(); ++it) {
        // The last fade of a scene calls startLevel when it completes. Left running on a removed
        // item, it could start the clock of the next level too early.
        rt::Tween::killTweensOf(it->get());
        itemLayer_->removeChild(*it);
    }
    currentItems.clear();
}

void HiddenObjectInterface::buildScene() {
    // These are handles and not copies: erasing one here leaves the scene document as it is, while
    // setting the type below writes into it.
    std::vector<pugi::xml_node> working;
    for (pugi::xml_node item : currentSceneData.children(GameData::ITEM)) working.push_back(item);

    double level = GameState::getNumber("currentLevel");
    if (level > GameState::getNumber("highestSceneReached"))
        GameState::setVar("highestSceneReached", level);

    bool scramble = GameState::getText("scrambleMode") == GameState::TRUE_TEXT;
    bool animateBuild = GameState::getText("disableSceneBuildAnimation") != GameState::TRUE_TEXT;
    auto self = std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    std::weak_ptr<HiddenObjectInterface> weak = self;
    std::vector<std::pair<HiddenObjectItemPtr, double>> fades;  // item, delay

    for (std::size_t i = 0; i < working.size(); ++i) {
        pugi::xml_node record = working[i];
        // Records that share a name are the possible places of one item. The later ones leave the
        // work list so that a single one is placed: the first, or a random one when scrambling.
        // After an erase j stays put, because the next record has moved into its place.
        if (isTrue(record, "multiLocation")) {
            std::string name = record.attribute("name").value();
            std::vector<pugi::xml_node> group{record};
            for (std::size_t j = i + 1; j < working.size();) {
                if (name == working[j].attribute("name").value()) {
                    group.push_back(working[j]);
                    working.erase(working.begin() + std::ptrdiff_t(j));
                } else {
                    ++j;
                }
            }
            if (scramble) {
                // In a group of 3 a draw of 0.5 gives 1.5 and so index 1. The min below keeps the
                // index in range should the draw ever reach 1.
                auto k = std::size_t(rt::Random::play().next() * double(group.size()));
                record = group[std::min(k, group.size() - 1)];
            }
        }
        std::string type = withoutWhiteSpace(record.attribute("type").value());
        // The cleaned type is written back so that later readers of the record see the same text
        // that is compared here.
        if (record.attribute("type"))
            record.attribute("type").set_value(type.c_str());
        else
            record.append_attribute("type").set_value(type.c_str());
        if (type == TYPE_DISPLAY) continue;

        auto item = HiddenObjectItem::create(record, this);
        // An item of some other type is still placed in the scene but joins no list, so
        // selectActiveItems cannot ask for it.
        if (type == TYPE_ALWAYS)
            alwaysItemList.push_back(item);
        else if (type == TYPE_FEATURE)
            featureItemList.push_back(item);
        else if (type == TYPE_NORMAL)
            normalItemList.push_back(item);
        currentItems.push_back(item);
        itemLayer_->addChild(item);

        // Without the animation the clock starts here, once per placed item. startLevel resets the
        // timer, so a repeated call just begins its count anew.
        if (!animateBuild) {
            startLevel();
            continue;
        }
        item->setAlpha(0);
        // The delay follows the index in working, so a skipped record leaves a gap: if record 3 is
        // skipped, items 2 and 4 start to fade in at 200 and 400 ms.
        fades.emplace_back(item, double(i) * BUILD_FADE_STEP_MS);
    }
    // The last placed item starts the clock: a skipped last record places none.
    for (std::size_t k = 0; k < fades.size(); ++k) {
        rt::TweenOptions o;
        o.delay = fades[k].second;
        if (k + 1 == fades.size())
            o.onComplete = [weak] {
                if (auto s = weak.lock()) s->startLevel();
            };
        rt::Tween::to(fades[k].first, BUILD_FADE_MS, {{"alpha", 1}}, std::move(o));
    }

    // selectActiveItems takes from the end of these lists, so shuffling them beforehand is what
    // makes its choice random. The always list is left in scene order.
    Utility::shuffleKnuth(featureItemList);
    Utility::shuffleKnuth(normalItemList);
    selectActiveItems(itemsToFindPerLevel);
}

// Picks up to count items by priority: the always items, then at most FEATURE_DRAWS feature items,
// then a random mix of normal and feature ones. The candidate lists are not refilled between
// rounds, so a bonus round asks for items that were not chosen before.
void HiddenObjectInterface::selectActiveItems(double count) {
    activeItemList.clear();
    itemFindDisplay->clearItems();
    auto wanted = [&] { return double(activeItemList.size()) < count; };

    // The size is taken beforehand because takeLast shrinks the list during the loop.
    std::size_t always = alwaysItemList.size();
    for (std::size_t i = 0; i < always; ++i)
        if (wanted()) activeItemList.push_back(takeLast(alwaysItemList));
    for (int i = 0; i < FEATURE_DRAWS; ++i)
        if (wanted() && !featureItemList.empty())
            activeItemList.push_back(takeLast(featureItemList));
    // Ends when the normal list is empty, even if feature items remain. A draw of NORMAL_CHANCE or
    // more with no feature items left adds nothing, and the loop draws again.
    while (wanted() && !normalItemList.empty()) {
        double r = rt::Random::play().next();
        if (r < NORMAL_CHANCE)
            activeItemList.push_back(takeLast(normalItemList));
        else if (!featureItemList.empty())
            activeItemList.push_back(takeLast(featureItemList));
    }
    for (auto& item : activeItemList) {
        // itemAt, itemFound and revealHint pass over an item that is not active, so this is what
        // makes it count as asked for.
        item->active = true;
        itemFindDisplay->addItem(item->myData);
        // Where each asked-for item lies, so a run can be scripted ahead.
        double w = item->myBitmap ? item->myBitmap->width() : 0;
        double h = item->myBitmap ? item->myBitmap->height() : 0;
        rt::trace("Play: find " + std::string(item->myData.attribute("name").value()) + " in " +
                  rt::numberToText(item->x()) + "," + rt::numberToText(item->y()) + "," +
                  rt::numberToText(w) + "," + rt::numberToText(h));
    }
    // A scene short of candidates: the round asks only for what it shows.
    if (double(activeItemList.size()) < count) {
        itemsToFindPerLevel = double(activeItemList.size());
        // With 10 wanted and 7 available, itemsLeft becomes 7; at 10 it could not reach 0 and
        // finding every item would not end the round. Both callers have set foundItems to 0 by
        // now.
        GameState::setVar("itemsLeft", itemsToFindPerLevel - foundItems);
    }
}

void HiddenObjectInterface::startLevel() {
    // With startTime set to the false text, the clock waits for ACTION_START_TIMER instead.
    if (GameData::attr(myData, "startTime") == GameState::FALSE_TEXT) return;
    gameTimer->reset();
    gameTimer->start();
}

void HiddenObjectInterface::stopTimer() { gameTimer->stop(); }

// Rounds up, so that 0:00 appears only once the time is spent: 61.2 becomes 62, which is 1 minute
// and 2 seconds and reads "1:02". Negative, NaN and infinite times read "0:00".
std::string HiddenObjectInterface::clockText(double seconds) {
    // Whole numbers kept as doubles: a huge or odd time never meets an int.
    double t = seconds > 0 ? std::ceil(seconds) : 0;
    if (!std::isfinite(t)) t = 0;
    double minutes = std::floor(t / 60);
    double rest = t - minutes * 60;
    return rt::numberToText(minutes) + ":" + (rest < 10 ? "0" : "") + rt::numberToText(rest);
}

// Besides writing the display text, this ends the level once the time is spent, so a caller that
// lowers timeLeft must expect that. The negated test counts NaN as spent. levelPassed stays true
// through the bonus rounds, so running out there awards points instead of losing the game.
void HiddenObjectInterface::formatTime() {
    auto keep = shared_from_this();
    double left = GameState::getNumber("timeLeft");
    if (!(left > 0)) {
        GameState::setVar("timeLeft", 0.0);
        left = 0;
        if (levelPassed)
            awardBonusPoints();
        else
            loseGame();
    }
    GameState::setVar("timeDisplay", clockText(left));
}

void HiddenObjectInterface::updateTimeDisplay() {
    // Kept alive though a step may end the level from inside the tick.
    auto keep = shared_from_this();
    // Loops over a copy, so a change to currentItems from inside animate cannot invalidate the
    // iteration.
    auto items = currentItems;
    for (auto& item : items) item->animate();

    // Charging comes before the return for untimed play, so hints fill up there too. A full value
    // is set to exactly HINT_POWER_FULL, which showHint tests for equality.
    double power = GameState::getNumber("hintPower");
    if (power <= HINT_POWER_FULL) power += HINT_POWER_PER_SECOND / checkPerSecond;
    if (power >= HINT_POWER_FULL) {
        GameState::setVar("hintPower", HINT_POWER_FULL);
        GameState::setVar("hintAvailable", GameState::TRUE_TEXT);
    } else {
        // NaN stays as it is: it is never a full power.
        GameState::setVar("hintPower", power);
        GameState::setVar("hintAvailable", GameState::FALSE_TEXT);
    }

    if (hasSettings() && (GameData::attr(myData, "useTimer") == GameState::FALSE_TEXT ||
                          GameState::isTrueText("casualMode")))
        return;
    // timeSpeed is the number of seconds lost per second: 1 in the main round, then raised by
    // timeSpeedGrowth. At a speed of 1.5 and 10 checks a second, one tick takes 0.15.
    double left = GameState::getNumber("timeLeft") - timeSpeed / checkPerSecond;
    GameState::setVar("timeLeft", left);
    if (left < RUNNING_OUT_BELOW) {
        // The flag lets the loop start once and not again on each tick. Once the level is passed
        // it is not started, so a bonus round does not set it off.
        if (!clockTicking && !levelPassed) {
            clockTicking = true;
            if (auto* sound = SoundManager::REFERENCE()) sound->playLoop(SOUND_RUNNING_OUT);
        }
    } else {
        clockTicking = false;
    }
    // Stands last because it may lose the game or begin the counting of points.
    formatTime();
}

// Measures the distance from the point to each item's box, 0 inside it, and returns the nearest
// active item within REACH, or null. A point 3 to the right of a box and 4 below it is 5 away.
// Because of the <=, a tie goes to the later item, so where boxes overlap the one placed last is
// chosen.
HiddenObjectItemPtr HiddenObjectInterface::itemAt(double x, double y) const {
    double best = REACH;
    HiddenObjectItemPtr chosen;
    for (const auto& item : currentItems) {
        double w = item->myBitmap ? item->myBitmap->width() : 0;
        double h = item->myBitmap ? item->myBitmap->height() : 0;
        double left = item->x(), top = item->y();
        double dx = x > left + w ? x - (left + w) : (x < left ? left - x : 0);
        double dy = y > top + h ? y - (top + h) : (y < top ? top - y : 0);
        double d = std::sqrt(dx * dx + dy * dy);
        if (d <= best && item->active) {
            chosen = item;
            best = d;
        }
    }
    return chosen;
}

void HiddenObjectInterface::mouseClick(rt::Event& event) {
    auto keep = shared_from_this();
    // Tested before acceptTaps, which nextLevel has turned off by the time the level waits for
    // this tap.
    if (tapToContinue) {
        nextLevel2();
        return;
    }
    if (!acceptTaps) return;
    rt::Point at{mouseX(), mouseY()};
    if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&event))
        at = globalToLocal({mouse->stageX, mouse->stageY});
    // Kept for itemFound, which shows the points where the player tapped.
    tapX_ = at.x;
    tapY_ = at.y;

    if (auto item = itemAt(at.x, at.y)) {
        if (freeMissCount < FREE_MISS_CAP) freeMissCount += 1;
        itemFound(item);
        return;
    }
    // The test includes 0, so a count of 2 allows three free misses, going to 1, 0 and -1, before
    // the first penalty. A hit gives one back, up to FREE_MISS_CAP.
    if (freeMissCount >= 0) {
        freeMissCount -= 1;
        return;
    }
    ActionManager::doAction(std::string(ACTION_PLAY_SOUND) + "," + SOUND_MISSED);
    // A miss costs points in untimed play and seconds in timed play; timed casual play gets the
    // sound alone. formatTime runs at once because the lost seconds can end the level.
    if (GameData::attr(myData, "useTimer") == GameState::FALSE_TEXT) {
        GameState::setVar("score", GameState::getNumber("score") - MISS_POINTS);
        showMissedText(TEXT_MISS_POINTS, at.x, at.y);
    } else if (!GameState::isTrueText("casualMode")) {
        GameState::setVar("timeLeft", GameState::getNumber("timeLeft") - MISS_SECONDS);
        formatTime();
        showMissedText("-" + rt::numberToText(MISS_SECONDS) + TEXT_SECONDS, at.x, at.y);
    }
}

double HiddenObjectInterface::pointsFor(double scoreMult, pugi::xml_node record, bool challenge) {
    // Rounds to the nearest ten: a product of 126 gives 12.6 + 0.5, floored to 13, so 130, while
    // 124 gives 120. A record's own points replace this value and so ignore the multiplier, but
    // are still doubled by the challenge.
    double points = std::floor(BASE_POINTS * scoreMult / 10 + 0.5) * 10;
    if (pugi::xml_attribute own = record.attribute("points")) {
        // One bad record must not leave the score NaN for the rest of the game.
        if (!DocumentWarnings::finiteNumber(own.value(), points))
            DocumentWarnings::warn(GameData::name(), DocumentWarnings::sceneItem(record),
                                   "points \"" + std::string(own.value()) +
                                       "\" is not a number; the usual points are scored");
    }
    return challenge ? points * 2 : points;
}

void HiddenObjectInterface::itemFound(const HiddenObjectItemPtr& item) {
    if (!item || !item->active) return;
    auto keep = shared_from_this();
    item->found();
    // The number of the sound follows the round and stops at MAX_FOUND_SOUND, so later rounds
    // repeat that one.
    double n = std::min(bonusRoundNumber, double(MAX_FOUND_SOUND));
    ActionManager::doAction(std::string(ACTION_PLAY_SOUND) + "," + SOUND_FOUND_PREFIX +
                            rt::numberToText(n) + SOUND_EXTENSION);
    double points = pointsFor(scoreMult, item->myData, GameState::isTrueText("challengeMode"));
    GameState::setVar("score", GameState::getNumber("score") + points);
    showScoreText("+" + rt::numberToText(points), tapX_, tapY_);
    if (!GameState::isTrueText("colorMode")) itemLayer_->addChild(item);
    itemFindDisplay->itemFound(item->myData);
    foundItems += 1;
    double left = itemsToFindPerLevel - foundItems;
    GameState::setVar("itemsLeft", left);
    // Both counts are whole numbers, so the exact comparison holds. It stands last because
    // allItemsFound may start a bonus round, which replaces both counts.
    if (left == 0) allItemsFound();
}

namespace {
double fontScale() {
    double s = GameState::getNumber("fontScale");
    return std::isfinite(s) ? s : 1;
}
}  // namespace

// The box is moved left and up by 25 times the font scale, so a point at 100, 100 puts it at 75,
// 75 when that is 1. The scale argument enlarges the text but not this shift.
void HiddenObjectInterface::showScoreText(const std::string& text, double x, double y,
                                          double scale) {
    double fs = fontScale();
    rt::TextFormat format(popupTextFont, 20 * fs * scale, positiveTextColor);
    auto popup =
        SceneTextEffect::create(text, SceneTextEffect::FADE | SceneTextEffect::FLOAT, x - 25 * fs,
                                y - 25 * fs, 400, 100, popupGlow(popupTextShadowColor), &format);
    textLayer_->addChild(popup);
    popup->run();
}

void HiddenObjectInterface::showMissedText(const std::string& text, double x, double y) {
    double fs = fontScale();
    rt::TextFormat format(popupTextFont, 20 * fs, negativeTextColor);
    auto popup =
        SceneTextEffect::create(text, SceneTextEffect::FADE | SceneTextEffect::FLOAT, x - 25 * fs,
                                y - 25 * fs, 400, 100, popupGlow(popupTextShadowColor), &format);
    textLayer_->addChild(popup);
    popup->run();
}

// Decides what follows the last find: nextLevel when bonus rounds are off, the counting of points
// when too little time is left, otherwise another round. levelPassed is set first, so that from
// here on running out of time no longer loses the game.
void HiddenObjectInterface::allItemsFound() {
    auto keep = shared_from_this();
    levelPassed = true;
    if (!levelUseBonus || GameData::attr(myData, "useBonus") == GameState::FALSE_TEXT ||
        GameState::isTrueText("casualMode")) {
        nextLevel();
        return;
    }
    if (!(GameState::getNumber("timeLeft") > BONUS_ABOVE)) {
        awardBonusPoints();
        return;
    }
    // The first bonus round is only offered: the clock stops until ACTION_START_BONUS_ROUND
    // arrives. Later ones start at the end of this method with the clock still running.
    if (bonusRoundNumber == 1) {
        GameState::setVar("roundText", std::string("!"));
        stopTimer();
        GameState::setVar("showBonusRoundMessage", GameState::TRUE_TEXT);
        bonusOffered_ = true;
        ActionManager::doAction(std::string(ACTION_PLAY_SOUND) + "," + SOUND_ROUND_WIN_PREFIX +
                                rt::numberToText(bonusRoundNumber) + SOUND_EXTENSION);
    } else {
        GameState::setVar("roundText", " " + rt::numberToText(bonusRoundNumber) + "!");
    }
    // The score multiplier grows by multiplication and the clock speed by addition: growths of 1.5
    // and 0.5 bring them from 1 to 2.25 and 2 in two steps. The number is raised before the last
    // test, so there 2 means the round just offered.
    bonusRoundNumber += 1;
    scoreMult *= playNumber("scoreMultiplierGrowth", DEFAULT_SCORE_GROWTH, false);
    timeSpeed += playNumber("timeSpeedGrowth", DEFAULT_SPEED_GROWTH, false);
    GameState::setVar("comboMult", scoreMult);
    if (bonusRoundNumber > 2) startBonusRound();
}

// timeLeft is not refilled: the round is played on what remains of the level's time.
// bonusRoundNumber has already been raised, so the first bonus round asks for 1 item and the
// second for 2, unless overrideBonusFindCount says otherwise.
void HiddenObjectInterface::startBonusRound() {
    bonusOffered_ = false;
    GameState::setVar("showBonusRoundMessage", GameState::FALSE_TEXT);
    gameTimer->start();
    double count = bonusRoundNumber - 1;
    if (GameState::isSet("overrideBonusFindCount"))
        count = playNumber("overrideBonusFindCount", count, true);
    // The counters are set before selectActiveItems, which may lower them if candidates run short.
    foundItems = 0;
    itemsToFindPerLevel = count;
    GameState::setVar("itemsLeft", count);
    selectActiveItems(count);
    HiddenObjectFindTheseDisplay::Options layout;
    // Four or more text entries get 3 columns and 2 rows; otherwise there is one row with a column
    // per item, so 2 items give 2 columns. The list uses these counts only in its grid layout.
    if (GameData::attr(myData, "itemStyle") == STYLE_TEXT && count > 3) {
        layout.hCount = 3;
        layout.vCount = 2;
    } else {
        layout.hCount = count;
        layout.vCount = 1;
    }
    itemFindDisplay->renderDisplay(layout);
}

void HiddenObjectInterface::awardBonusPoints() {
    withdrawOffer();
    stopTimer();
    acceptTaps = false;
    newLevelCounter = 1;
    // formatTime calls this again when the counting brings timeLeft to 0. A second listener would
    // then count twice in each frame.
    if (countingListener_) return;
    std::weak_ptr<HiddenObjectInterface> weak =
        std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    countingListener_ = addEventListener(rt::EventType::ENTER_FRAME, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->timeToPoints();
    });
}

// Runs once per frame and turns a step of the remaining time into score, with the big step while
// more than COUNT_BIG_STEP is left. A step that goes below 0 is set back to 0 by formatTime.
void HiddenObjectInterface::timeToPoints() {
    auto keep = shared_from_this();
    stopRunningOutLoop();
    double left = GameState::getNumber("timeLeft");
    if (left > 0) {
        bool big = left > COUNT_BIG_STEP;
        GameState::setVar("timeLeft", left - (big ? COUNT_BIG_STEP : COUNT_SMALL_STEP));
        GameState::setVar(
            "score", GameState::getNumber("score") + (big ? COUNT_BIG_POINTS : COUNT_SMALL_POINTS));
        formatTime();
    }
    // timeLeft is read again because the step above has changed it. On the frame that reaches 0,
    // awardBonusPoints puts the counter at 1 and this makes it 2; it then rises by 1 a frame, so
    // the final score stands until COUNT_END_FRAME.
    if (!(GameState::getNumber("timeLeft") > 0)) newLevelCounter += 1;
    if (newLevelCounter >= COUNT_END_FRAME) {
        stopCounting();
        nextLevel();
    }
}

// Gives NaN after reporting an unusable value, so a caller has to test the result before computing
// with it.
double HiddenObjectInterface::settingsNumber(const char* name) const {
    double v = 0;
    std::string text = GameData::attr(myData, name);
    if (DocumentWarnings::finiteNumber(text, v)) return v;
    DocumentWarnings::warn(DataXML::name(),
                           DocumentWarnings::menuItem(myData, GameState::getText("currentMode")),
                           std::string(name) + " \"" + text + "\" is not a number");
    return std::numeric_limits<double>::quiet_NaN();
}

void HiddenObjectInterface::nextLevel() {
    // Before any settings there is no level to end; a level ends once.
    if (!hasSettings() || levelEnded_) return;
    auto keep = shared_from_this();
    // Set before the actions below, so that a nextLevel call made from within one of them returns
    // at once.
    levelEnded_ = true;
    acceptTaps = false;
    withdrawOffer();
    // The clock stops here: left running it would end the level again.
    stopTimer();
    stopCounting();
    ActionManager::doAction(CHECK_LEVEL_ADS);
    ActionManager::doAction(std::string(AWARD_ACHIEVEMENT) +
                            rt::numberToText(GameState::getNumber("currentLevel")) +
                            ACHIEVEMENT_SUFFIX);
    double fs = fontScale();
    // The message is placed for an area of 600 by 815 unless the settings give a size. For a width
    // of 600 and a font scale of 1, x is 300 - 75 = 225.
    double x = 600.0 / 2 - 75 * fs, y = 815.0 / 2;
    if (myData.attribute("width")) {
        // A size that is no number leaves the message where it stands without one.
        double w = settingsNumber("width"), h = settingsNumber("height");
        if (std::isfinite(w) && std::isfinite(h)) {
            x = w / 2 - 75 * fs;
            y = h / 2;
        }
    }
    bool goodJob = GameState::isTrueText("casualMode") ||
                   GameData::attr(myData, "useTimer") == GameState::FALSE_TEXT;
    showScoreText(goodJob ? TEXT_GOOD_JOB : TEXT_TIMES_UP, x, y, 2);
    if (GameState::isTrueText("colorMode"))
        for (auto& item : currentItems) item->colorItem();
    // Until this wait completes taps do nothing, since acceptTaps is off and allowNextLevel has
    // yet to set tapToContinue.
    levelAdvanceWait->reset();
    levelAdvanceWait->start();
}

void HiddenObjectInterface::allowNextLevel() {
    itemFindDisplay->showContinue();
    tapToContinue = true;
}

void HiddenObjectInterface::nextLevel2() {
    auto keep = shared_from_this();
    if (auto* sound = SoundManager::REFERENCE()) sound->stopLoop();
    clockTicking = false;
    ActionManager::doAction(std::string(ACTION_PLAY_SOUND) + "," + SOUND_SCENE_ADVANCE);
    // Cleared before the actions run, so a second tap cannot advance the level twice.
    tapToContinue = false;
    double level = GameState::getNumber("currentLevel");
    pugi::xml_node row = GameData::level(level);
    // A level's own onCompleteAction takes over completely: currentLevel stays as it is and no
    // next scene is shown from here.
    if (row && row.attribute("onCompleteAction")) {
        ActionManager::doAction(row.attribute("onCompleteAction").value());
        return;
    }
    level += 1;
    GameState::setVar("currentLevel", level);
    GameState::setVar("highestLevel", std::max(GameState::getNumber("highestLevel"), level));
    GameState::setVar("displayPageNumber", level + 1);
    // Levels count from 0 and the displayed page from 1. With 10 scenes, finishing level 9 makes
    // 10, and the game is won.
    if (level >= GameState::getNumber("totalScenes")) {
        winGame();
        return;
    }
    ActionManager::doAction(std::string(ACTION_SHOW_SCENE_NUM) + "," + rt::numberToText(level) +
                            "," + GameState::getText("currentMenuName"));
}

// Winning one mode opens the next: story opens picture, picture opens silhouette, and shape opens
// word. The variables are set before saveProgress, so they are in place when the game is saved.
void HiddenObjectInterface::winGame() {
    stopTimer();
    std::string mode = GameState::getText("currentMode");
    if (mode == MODE_STORY)
        GameState::setVar("pictureModeLocked", GameState::FALSE_TEXT);
    else if (mode == MODE_PICTURE)
        GameState::setVar("silhouetteModeLocked", GameState::FALSE_TEXT);
    else if (mode == MODE_SHAPE)
        GameState::setVar("wordModeLocked", GameState::FALSE_TEXT);
    if (auto* sound = SoundManager::REFERENCE()) sound->stopLoop();
    clockTicking = false;
    GameState::setVar("gameInProgress", GameState::FALSE_TEXT);
    GameState::saveProgress();
    ActionManager::doAction(NATURAL_WIN);
    ActionManager::doAction(std::string(ACTION_SHOW_MENU) + "," + MENU_WON);
}

// Reached from formatTime, whether a tick or a miss penalty used up the time. The clock is stopped
// first, so that no further tick loses the game again.
void HiddenObjectInterface::loseGame() {
    stopTimer();
    if (auto* sound = SoundManager::REFERENCE()) sound->stopLoop();
    clockTicking = false;
    GameState::setVar("gameInProgress", GameState::FALSE_TEXT);
    GameState::saveProgress();
    ActionManager::doAction(std::string(ACTION_SHOW_MENU) + "," + MENU_LOSE);
}

bool HiddenObjectInterface::powerHints() const {
    return GameData::attr(myData, "hintMode") == HINT_MODE_TIME ||
           GameState::isTrueText("casualMode");
}

void HiddenObjectInterface::showHint() {
    if (powerHints()) {
        // Equality is enough because updateTimeDisplay caps the power at exactly this value;
        // anything less refuses the hint without using up the charge.
        if (GameState::getNumber("hintPower") != HINT_POWER_FULL) return;
        GameState::setVar("hintPower", 0.0);
        GameState::setVar("hintAvailable", GameState::FALSE_TEXT);
        revealHint();
        return;
    }
    double left = GameState::getNumber("hintsLeft");
    // Written as a negation so that a NaN count is refused like 0.
    if (!(left > 0)) return;
    GameState::setVar("hintsLeft", left - 1);
    revealHint();
}

// Points at the first active item in the order of placing. showHint has already spent the hint, so
// with no active item just the sound is played.
void HiddenObjectInterface::revealHint() {
    ActionManager::doAction(std::string(ACTION_PLAY_SOUND) + "," + SOUND_HINT);
    for (const auto& item : currentItems) {
        if (!item->active) continue;
        double w = item->myBitmap ? item->myBitmap->width() : 0;
        double h = item->myBitmap ? item->myBitmap->height() : 0;
        showRevealEffect(rt::toInt32(item->x()), rt::toInt32(item->y()), rt::toInt32(w),
                         rt::toInt32(h));
        return;
    }
}

void HiddenObjectInterface::showRevealEffect(int x, int y, int width, int height) {
    using S = RevealHintParticleSettings;
    auto emitter = ParticleEmitter::create(*particleEngine);
    // The particles spring from the whole box of the item. An item without a bitmap passes a width
    // and height of 0.
    emitter->setSpawnArea(S::spawnAreaType, x, y, width, height);
    emitter->spawnSpeedX = S::spawnSpeedX;
    emitter->spawnSpeedY = S::spawnSpeedY;
    emitter->spawnSpeedXRandom = S::spawnSpeedXRandom;
    emitter->spawnSpeedYRandom = S::spawnSpeedYRandom;
    emitter->infinite = false;
    emitter->numParticles = HINT_PARTICLES;
    emitter->spawnRate = HINT_SPAWN_RATE;
    emitter->minLife = S::minLife;
    emitter->maxLife = S::maxLife;
    emitter->particleStyle = revealParticleStyle;
}

void HiddenObjectInterface::setupParticleEffects() {
    using S = RevealHintParticleSettings;
    double w = GameState::getNumber("nativeGameWidth"),
           h = GameState::getNumber("nativeGameHeight");
    // A native size that is NaN, infinite or not positive is replaced by 600 or 1024, each side on
    // its own.
    particleEngine =
        std::make_unique<ParticleEngine>(std::isfinite(w) && w > 0 ? rt::toInt32(w) : 600,
                                         std::isfinite(h) && h > 0 ? rt::toInt32(h) : 1024);
    particleEngine->view()->setPosition(0, 0);
    particleEngine->view()->setSmoothing(true);
    particleEngine->registerFrameEvent(shared_from_this());
    particleEngine->particlesUseBounds = S::useBounds;
    particleEngine->particlesBlur = S::blur;
    particleEngine->particlesFizzle = S::fizzle;
    particleEngine->maxParticles = S::maxParticles;
    revealParticleStyle =
        std::make_shared<ParticleStyle>(*particleEngine, S::diameter, S::minColor, S::maxColor);
    goodParticleStyle = std::make_shared<ParticleStyle>(
        *particleEngine, FoundAreaParticleSettings::diameter, FoundAreaParticleSettings::minColor,
        FoundAreaParticleSettings::maxColor);
    badParticleStyle = std::make_shared<ParticleStyle>(
        *particleEngine, BadClickParticleSettings::diameter, BadClickParticleSettings::minColor,
        BadClickParticleSettings::maxColor);
    // The view goes into textLayer_, which ignores the mouse, so particles drawn over an item do
    // not block taps on it.
    textLayer_->addChild(particleEngine->view());
}

}  // namespace engine
