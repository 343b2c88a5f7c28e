// The configuration document, read, asked what start-up asks, and its
// first menus built on a stage and run for a few frames (items, their
// geometry and actions, timers).
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/core/DataXML.h"
#include "engine/menu/MenuScreenManager.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/store/LocalStore.h"
#include "runtime/tween/Tween.h"

namespace {

// Text of a few hundred pixels a glyph takes seconds to lay out under the
// fuzzer's instrumentation and fills the glyph cache: such documents are
// read, not built.
bool hasLargeText(const pugi::xml_node& root) {
    for (auto node : root.select_nodes("//*[@fontsize or @fontSize or @size]")) {
        for (const char* name : {"fontsize", "fontSize", "size"})
            if (std::atof(node.node().attribute(name).value()) > 64) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    rt::Loop::reset(std::make_shared<rt::ManualClock>());
    rt::LocalStore::closeAll();
    engine::Context::reset();
    if (engine::DataXML::loadText(fuzz::text(data, size), "fuzz.xml")) {
        for (const char* name :
             {"gameName", "gameSize", "playTracking", "mouseEmulation", "overlayMenu"})
            engine::DataXML::getConfig(name).attribute("name").value();
        engine::DataXML::overrideConfig("gameName", "name", "x");
        engine::GameState::init();
        std::vector<std::string> menus;
        const auto& doc = engine::DataXML::xml();
        for (auto menu : doc.child(engine::DataXML::ROOT).children("menu"))
            if (menus.size() < 3) menus.push_back(menu.attribute("id").value());
        if (hasLargeText(doc)) menus.clear();
        {
            auto stage = rt::Stage::create(600, 1024);
            auto manager = engine::MenuScreenManager::create();
            stage->addChild(manager);
            for (const auto& id : menus) {
                manager->renderMenu(id);
                rt::Loop::instance().runFrames(2);
            }
            manager->cleanUp();
        }
        rt::Loop::instance().runFrames(1);
    }
    rt::Tween::cancelAll();
    engine::Context::reset();
    rt::LocalStore::closeAll();
    return 0;
}
