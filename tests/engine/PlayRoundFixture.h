#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "runtime/core/Loop.h"

namespace enginetest {

using engine::GameState;

// Records the action strings of the given names as "name,arg,arg".
class ActionSpy {
public:
    explicit ActionSpy(std::vector<std::string> names) {
        for (const auto& name : names) {
            engine::ActionSignature open;
            open.openEnd = true;
            ids_.emplace_back(name, engine::ActionManager::registerAction(
                                        name, open, [this, name](const rt::ValueList& args) {
                                            std::string line = name;
                                            for (const auto& a : args) line += "," + a.toText();
                                            calls.push_back(line);
                                        }));
        }
    }
    ~ActionSpy() {
        for (const auto& [name, id] : ids_) engine::ActionManager::unregister(name, id);
    }
    ActionSpy(const ActionSpy&) = delete;
    ActionSpy& operator=(const ActionSpy&) = delete;

    int count(const std::string& line) const {
        return int(std::count(calls.begin(), calls.end(), line));
    }
    std::vector<std::string> calls;

private:
    std::vector<std::pair<std::string, engine::ActionHandlerId>> ids_;
};

// The play element on a stage over a scene "0" of a full-size background
// and `count` "always" items of 20 by 20, I1.. in scene order, at
// (40 + 60 k, 100 + 200 row); the round asks for the last ones first.
class PlayRoundFixture : public PlayFixture {
protected:
    static constexpr int ITEM_SIZE = 20;

    void SetUp() override {
        PlayFixture::SetUp();
        GameState::setVar("disableSceneBuildAnimation", "true");
        GameState::setVar("itemsToFindPerLevel", 9.0);
        GameState::setVar("score", 0.0);
        GameState::setVar("hintPower", 1000.0);
        GameState::setVar("hintsLeft", 6.0);
        GameState::setVar("timeLeft", 180.0);
        game_ = engine::HiddenObjectGame::create();
        stage_->addChild(game_->hoInterface);
    }
    void TearDown() override {
        stage_->removeChildren();
        game_.reset();
        PlayFixture::TearDown();
    }

    static std::string sceneOf(int count, const std::string& levels = "", const char* extra = "") {
        std::ostringstream s;
        s << "<scenes><scene name=\"0\"><item name=\"Back\" source=\"images/scenes/0/Back.png\" "
             "x=\"0\" y=\"0\" type=\"background\"/>";
        for (int k = 0; k < count; ++k)
            s << "<item name=\"I" << k + 1 << "\" source=\"images/scenes/0/I" << k + 1
              << ".png\" x=\"" << 40 + 60 * (k % 9) << "\" y=\"" << 100 + 200 * (k / 9)
              << "\" type=\"always\"/>";
        s << extra << "</scene><levelOrder>"
          << (levels.empty() ? "<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"0\"/>" : levels)
          << "</levelOrder></scenes>";
        return s.str();
    }

    // Starts level `level` with the given play settings.
    engine::HiddenObjectInterface& start(
        int count = 12, const std::string& settings = "", double level = 0,
        const std::string& levels = "", const char* extra = "",
        const char* mode = engine::HiddenObjectInterface::MODE_STORY) {
        // Before the items': the first registration of a key wins.
        picture("images/scenes/0/Back.png", 600, 815, 0xFF202020);
        scenes(sceneOf(count, levels, extra), ITEM_SIZE);
        GameState::setVar("totalScenes", double(engine::GameData::levelCount()));
        settings_.load_string(
            ("<item type=\"gameElement\" id=\"hiddenObject\" " + settings + "/>").c_str());
        GameState::setVar("currentLevel", level);
        GameState::setVar("currentMenuName", mode);
        element().receiveData(settings_.first_child());
        return element();
    }
    engine::HiddenObjectInterface& element() { return *game_->hoInterface; }

    // A real tap on the stage at the middle of an item, or at a point.
    void tapItem(const engine::HiddenObjectItemPtr& item, double dx = 0, double dy = 0) {
        stage_->tap(item->x() + ITEM_SIZE / 2.0 + dx, item->y() + ITEM_SIZE / 2.0 + dy);
    }
    void tapAt(double x, double y) { stage_->tap(x, y); }
    // Finds every item of the round; the list is copied as finds can start a round.
    void findAll() {
        auto items = element().activeItemList;
        for (const auto& item : items) tapItem(item);
    }
    // A point far from every item, still on the background.
    void miss() { tapAt(580, 700); }
    // Whole clock ticks of 100 ms.
    void ticks(int n) { step(100.0 * n, 100); }
    void frames(int n) { rt::Loop::instance().runFrames(n); }
    void setTime(double s) { GameState::setVar("timeLeft", s); }
    static double num(const char* name) { return GameState::getNumber(name); }
    static std::string text(const char* name) { return GameState::getText(name); }

    pugi::xml_document settings_;
    engine::HiddenObjectGamePtr game_;
};

}  // namespace enginetest
