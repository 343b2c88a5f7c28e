#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "../runtime/support/RenderCheck.h"
#include "EngineFixture.h"
#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/DataXML.h"
#include "engine/core/GameElement.h"
#include "engine/menu/MenuServices.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace enginetest {

inline const char* kPlayDocument = R"(<vtrGame>
  <config><gameName name="wispmeadow"/><gameSize nativeWidth="600" nativeHeight="1024"/></config>
  <gameVars/>
  <menu id="preloader"/>
  <menu id="root"/>
  <menu id="won"/>
  <menu id="interface_story">
    <item type="gameElement" id="hiddenObject" x="0" y="0" width="600" height="815"/>
    <item type="gameElement" id="itemList" x="0" y="815" width="600" height="209" itemStyle="text" layoutStyle="grid" hCount="3" vCount="3"/>
  </menu>
</vtrGame>)";

// A play test: a fresh context, a stage, the scene document given by the
// case and square pictures registered for its items.
class PlayFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::DataXML::loadText(kPlayDocument, "test.xml");
        stage_ = rt::Stage::create(600, 1024);
        rt::Stage::setInstance(stage_);
        rt::Random::play().seed(7);
        rt::Random::effects().seed(11);
    }
    void TearDown() override {
        EXPECT_EQ(renderCheck_.failures(), 0)
            << "frames drawn by parts differed from whole redraws";
        rt::Tween::cancelAll();
        rt::Random::play().clearScript();
        rt::Random::effects().clearScript();
        rt::Stage::setInstance(nullptr);
        stage_.reset();
        EngineFixture::TearDown();
    }

    // Menus find their pictures, clips and play elements in the asset library.
    static void libraryAssets() { engine::MenuServices::useAssetLibrary(); }
    // The shipped configuration document and its game variables, over the library.
    static void shippedDocument() {
        engine::DataXML::setPath(WM_GAME_DOCUMENT);
        ASSERT_TRUE(engine::DataXML::ok());
        engine::GameState::setVar("gameName", "wispmeadow");
        engine::GameState::setVar("nativeGameWidth", 600.0);
        engine::GameState::setVar("nativeGameHeight", 1024.0);
        for (auto row :
             engine::DataXML::xml().child("vtrGame").child("gameVars").children("gameVar"))
            engine::GameState::setVarFromDocument(row.attribute("varName").value(),
                                                  row.attribute("varValue").value());
        libraryAssets();
    }

    // The scene document; every item's source gets a picture of `size`.
    void scenes(const std::string& text, int size = 20) {
        ASSERT_TRUE(engine::GameData::loadText(text, "scenes.xml"));
        for (pugi::xml_node s : engine::GameData::scenes())
            for (pugi::xml_node i : s.children("item"))
                picture(i.attribute("source").value(), size, size);
    }
    static void picture(const std::string& key, int w, int h, std::uint32_t argb = 0xFF336699) {
        if (key.empty()) return;
        engine::AssetLibrary::registerBitmap(key, rt::BitmapData::create(w, h, true, argb));
    }

    // Moves the manual clock on and runs a turn at each step.
    void step(double ms, double slice = 50) {
        for (double done = 0; done < ms;) {
            double d = std::min(slice, ms - done);
            clock_->advance(d);
            rt::Loop::instance().turn();
            if (stage_) renderCheck_.frame(*stage_);
            done += d;
        }
    }
    // Loop turns of `ms` each until done holds, at most `turns` of them.
    bool pumpUntil(const std::function<bool()>& done, int turns = 2000, double ms = 10) {
        for (int i = 0; i < turns && !done(); ++i) step(ms, ms);
        return done();
    }

    std::shared_ptr<rt::Stage> stage_;
    rttest::RenderCheck renderCheck_;
};

}  // namespace enginetest
