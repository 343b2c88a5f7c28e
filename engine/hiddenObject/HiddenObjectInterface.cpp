#include "engine/hiddenObject/HiddenObjectInterface.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/SoundManager.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/Utility.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/render/GlowFilter.h"
#include "runtime/tween/Tween.h"

namespace engine {
namespace {

constexpr double BUILD_FADE_MS = 300;
constexpr double BUILD_FADE_STEP_MS = 100;
constexpr double POPUP_GLOW_BLUR = 6;
constexpr double POPUP_GLOW_STRENGTH = 2;

std::string withoutWhiteSpace(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }),
            s.end());
    return s;
}

bool isTrue(pugi::xml_node n, const char* a) {
    return std::string(n.attribute(a).value()) == "true";
}

template <class T>
T takeLast(std::vector<T>& list) {
    T v = list.back();
    list.pop_back();
    return v;
}

}  // namespace

HiddenObjectInterface::HiddenObjectInterface(HiddenObjectGame* owner) : hoGame(owner) {}

std::shared_ptr<HiddenObjectInterface> HiddenObjectInterface::create(HiddenObjectGame* owner) {
    auto element = std::make_shared<HiddenObjectInterface>(owner);
    element->init();
    return element;
}

HiddenObjectInterface::~HiddenObjectInterface() {
    for (const auto& [name, id] : actions_) ActionManager::unregister(name, id);
}

void HiddenObjectInterface::init() {
    sceneData = GameData::scenes();
    GameState::setVar("totalScenes", double(GameData::levelCount()));
    popupTextFont = GameState::getText("font1");

    gameTimer = std::make_shared<rt::Timer>(1000 / checkPerSecond, MAX_CLOCK_TICKS);
    std::weak_ptr<HiddenObjectInterface> weak =
        std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    gameTimer->addEventListener(rt::EventType::TIMER, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->updateTimeDisplay();
    });
    levelAdvanceWait = std::make_shared<rt::Timer>(LEVEL_ADVANCE_WAIT_MS, 1);

    currentItems.clear();
    itemLayer_ = std::make_shared<rt::Sprite>();
    textLayer_ = std::make_shared<rt::Sprite>();
    textLayer_->setMouseEnabled(false);
    textLayer_->setMouseChildren(false);
    addChild(itemLayer_);
    addChild(textLayer_);

    itemFindDisplay = HiddenObjectFindTheseDisplay::create(this);
    AssetLibrary::registerClip(ITEM_LIST_KEY, itemFindDisplay);

    itemLayer_->addEventListener(rt::EventType::CLICK, [weak](rt::Event& e) {
        if (auto self = weak.lock()) self->mouseClick(e);
    });

    // Each does nothing while the play is not shown; hints, bonus rounds and
    // the level advance register theirs beside these.
    actions_.emplace_back(ACTION_PAUSE, ActionManager::registerAction(ACTION_PAUSE, [weak] {
                              auto self = weak.lock();
                              if (!self || !self->onStage()) return;
                              ActionManager::doAction(ACTION_PAUSE_SINGLE_SOUND);
                              GameState::setVar("gamePaused", GameState::TRUE_TEXT);
                              self->gameTimer->stop();
                          }));
    actions_.emplace_back(ACTION_RESUME, ActionManager::registerAction(ACTION_RESUME, [weak] {
                              auto self = weak.lock();
                              if (!self || !self->onStage()) return;
                              ActionManager::doAction(ACTION_RESUME_SINGLE_SOUND);
                              GameState::setVar("gamePaused", GameState::FALSE_TEXT);
                              if (!self->tapToContinue) self->gameTimer->start();
                          }));
    actions_.emplace_back(ACTION_START_TIMER,
                          ActionManager::registerAction(ACTION_START_TIMER, [weak] {
                              auto self = weak.lock();
                              if (!self || !self->onStage()) return;
                              self->gameTimer->reset();
                              self->gameTimer->start();
                          }));
}

rt::FilterList HiddenObjectInterface::popupGlow(std::uint32_t colour) const {
    return {std::make_shared<rt::GlowFilter>(colour, 1, POPUP_GLOW_BLUR, POPUP_GLOW_BLUR,
                                             POPUP_GLOW_STRENGTH, 1)};
}

void HiddenObjectInterface::stopWhatTheLastLevelLeft() {
    stopTimer();
    levelAdvanceWait->reset();
    tapToContinue = false;
    newLevelCounter = 0;
    if (clockTicking) {
        if (auto* sound = SoundManager::REFERENCE()) sound->stopLoop();
        clockTicking = false;
    }
}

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
    stopWhatTheLastLevelLeft();
    acceptTaps = true;
    // The menu's document may be replaced while the level runs: keep a copy.
    // Copied through a fresh document: the settings may be our own copy.
    pugi::xml_document fresh;
    fresh.append_copy(settings);
    settingsCopy_.reset(fresh);
    myData = settingsCopy_.first_child();
    GameState::setVar("currentMode", GameState::getVar("currentMenuName"));
    freeMissCount = FREE_MISSES;

    double level = GameState::getNumber("currentLevel");
    pugi::xml_node row = GameData::level(level);
    std::string sceneName = row.attribute("name").value();
    pugi::xml_node scene = row ? GameData::scene(sceneName) : pugi::xml_node();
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
    if (row.attribute("onEnterAction"))
        ActionManager::doAction(row.attribute("onEnterAction").value());
    GameState::setVar("gamePaused", GameState::FALSE_TEXT);
    itemsToFindPerLevel = GameState::getNumber("itemsToFindPerLevel");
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
    GameState::setVar("itemsLeft", itemsToFindPerLevel);

    buildScene();

    GameState::setVar("timeLeft", LEVEL_TIME);
    formatTime();
    GameState::setVar("displayPageNumber", GameState::getNumber("currentLevel") + 1);
    GameState::saveProgress();
}

void HiddenObjectInterface::clearItems() {
    for (auto it = currentItems.rbegin(); it != currentItems.rend(); ++it) {
        rt::Tween::killTweensOf(it->get());
        itemLayer_->removeChild(*it);
    }
    currentItems.clear();
}

void HiddenObjectInterface::buildScene() {
    std::vector<pugi::xml_node> working;
    for (pugi::xml_node item : currentSceneData.children(GameData::ITEM)) working.push_back(item);

    double level = GameState::getNumber("currentLevel");
    if (level > GameState::getNumber("highestSceneReached"))
        GameState::setVar("highestSceneReached", level);

    bool scramble = GameState::getText("scrambleMode") == GameState::TRUE_TEXT;
    bool animateBuild = GameState::getText("disableSceneBuildAnimation") != GameState::TRUE_TEXT;
    auto self = std::static_pointer_cast<HiddenObjectInterface>(shared_from_this());
    std::weak_ptr<HiddenObjectInterface> weak = self;

    for (std::size_t i = 0; i < working.size(); ++i) {
        pugi::xml_node record = working[i];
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
                auto k = std::size_t(rt::Random::play().next() * double(group.size()));
                record = group[std::min(k, group.size() - 1)];
            }
        }
        std::string type = withoutWhiteSpace(record.attribute("type").value());
        if (record.attribute("type"))
            record.attribute("type").set_value(type.c_str());
        else
            record.append_attribute("type").set_value(type.c_str());
        if (type == TYPE_DISPLAY) continue;

        auto item = HiddenObjectItem::create(record, this);
        if (type == TYPE_ALWAYS)
            alwaysItemList.push_back(item);
        else if (type == TYPE_FEATURE)
            featureItemList.push_back(item);
        else if (type == TYPE_NORMAL)
            normalItemList.push_back(item);
        currentItems.push_back(item);
        itemLayer_->addChild(item);

        if (!animateBuild) {
            startLevel();
            continue;
        }
        item->setAlpha(0);
        rt::TweenOptions o;
        o.delay = double(i) * BUILD_FADE_STEP_MS;
        if (i + 1 == working.size())
            o.onComplete = [weak] {
                if (auto s = weak.lock()) s->startLevel();
            };
        rt::Tween::to(item, BUILD_FADE_MS, {{"alpha", 1}}, std::move(o));
    }

    Utility::shuffleKnuth(featureItemList);
    Utility::shuffleKnuth(normalItemList);
    selectActiveItems(itemsToFindPerLevel);
}

void HiddenObjectInterface::selectActiveItems(double count) {
    activeItemList.clear();
    itemFindDisplay->clearItems();
    auto wanted = [&] { return double(activeItemList.size()) < count; };

    std::size_t always = alwaysItemList.size();
    for (std::size_t i = 0; i < always; ++i)
        if (wanted()) activeItemList.push_back(takeLast(alwaysItemList));
    for (int i = 0; i < FEATURE_DRAWS; ++i)
        if (wanted() && !featureItemList.empty())
            activeItemList.push_back(takeLast(featureItemList));
    while (wanted() && !normalItemList.empty()) {
        double r = rt::Random::play().next();
        if (r < NORMAL_CHANCE)
            activeItemList.push_back(takeLast(normalItemList));
        else if (!featureItemList.empty())
            activeItemList.push_back(takeLast(featureItemList));
    }
    for (auto& item : activeItemList) {
        item->active = true;
        itemFindDisplay->addItem(item->myData);
    }
    // A scene short of candidates: the round asks only for what it shows.
    if (double(activeItemList.size()) < count) {
        itemsToFindPerLevel = double(activeItemList.size());
        GameState::setVar("itemsLeft", itemsToFindPerLevel - foundItems);
    }
}

void HiddenObjectInterface::startLevel() {
    if (GameData::attr(myData, "startTime") == GameState::FALSE_TEXT) return;
    gameTimer->reset();
    gameTimer->start();
}

void HiddenObjectInterface::stopTimer() { gameTimer->stop(); }

void HiddenObjectInterface::formatTime() {
    double left = GameState::getNumber("timeLeft");
    if (!(left > 0)) {
        GameState::setVar("timeLeft", 0.0);
        left = 0;
        // The end of the clock (points or a lost game) follows the level end.
    }
    double t = std::ceil(left);
    int minutes = int(t / 60);
    int seconds = int(t - minutes * 60.0);
    GameState::setVar("timeDisplay", std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") +
                                         std::to_string(seconds));
}

void HiddenObjectInterface::updateTimeDisplay() {
    // Kept alive though a step may end the level from inside the tick.
    auto keep = shared_from_this();
    auto items = currentItems;
    for (auto& item : items) item->animate();
}

void HiddenObjectInterface::mouseClick(rt::Event&) {
    auto keep = shared_from_this();
    if (tapToContinue) {
        nextLevel2();
        return;
    }
    if (!acceptTaps) return;
}

void HiddenObjectInterface::nextLevel2() {}

}  // namespace engine
