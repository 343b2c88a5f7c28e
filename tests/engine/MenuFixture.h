#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/menu/MenuAssets.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemBase.h"
#include "engine/menu/MenuScreenManager.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace enginetest {

// A document of the given menus, the game variables started, a table of
// pictures and elements for the items, and a log of the actions that ran.
class MenuFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        rt::Tween::cancelAll();
    }
    void TearDown() override {
        manager_.reset();
        stage_.reset();
        rt::Tween::cancelAll();
        EngineFixture::TearDown();
    }

    // Loads <vtrGame> with the config and the given body, starts the variables.
    void load(const std::string& body, const std::string& config = "") {
        // Nothing shown may outlive the document it was built from.
        manager_.reset();
        stage_.reset();
        rt::Loop::instance().turn();
        document_ = std::string("<vtrGame><config><gameName name=\"wispmeadow\"/>") +
                    "<gameSize nativeWidth=\"600\" nativeHeight=\"1024\"/>" + config + "</config>" +
                    body + "</vtrGame>";
        reload(document_);
        engine::GameState::init();
        engine::MenuAssets::setSource({
            [this](const std::string& k) -> std::shared_ptr<rt::BitmapData> {
                auto it = bitmaps_.find(k);
                return it == bitmaps_.end() ? nullptr : it->second;
            },
            [this](const std::string& k) -> std::shared_ptr<rt::MovieClip> {
                auto it = clips_.find(k);
                return it == clips_.end() ? nullptr : it->second;
            },
            [this](const std::string& k) -> engine::SharedElement {
                auto it = elements_.find(k);
                if (it == elements_.end()) return {};
                return {it->second, [this, k](const pugi::xml_node& n) {
                            received_.push_back(k + ":" + n.attribute("name").value());
                            log_.push_back("receiveData " + k);
                        }};
            },
        });
    }

    // Records every run of these action names (with their arguments).
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            engine::ActionManager::registerAction(n, engine::ActionSignature{{}, true},
                                                  [this, n](const rt::ValueList& a) {
                                                      std::string entry = n;
                                                      for (const auto& v : a)
                                                          entry += "," + v.toText();
                                                      log_.push_back(entry);
                                                  });
        }
    }

    // A manager on a stage, as start-up makes it.
    engine::MenuScreenManager& manager() {
        if (!manager_) {
            stage_ = rt::Stage::create(600, 1024);
            manager_ = engine::MenuScreenManager::create();
            stage_->addChild(manager_);
        }
        return *manager_;
    }

    // The item built for the n-th item of the screen shown.
    template <class T = engine::MenuItemBase>
    std::shared_ptr<T> item(int n) {
        auto& list = manager().currentMenu()->menuList();
        if (n >= int(list.size())) return nullptr;
        return std::dynamic_pointer_cast<T>(list[std::size_t(n)]->myItem());
    }

    // One item on a menu of its own, shown.
    template <class T = engine::MenuItemBase>
    std::shared_ptr<T> show(const std::string& itemXml, const std::string& extra = "") {
        load("<menu id=\"root\">" + itemXml + "</menu>" + extra);
        manager().renderMenu("root");
        return item<T>(0);
    }

    static std::shared_ptr<rt::BitmapData> picture(int w, int h, std::uint32_t argb = 0xFF3366CC) {
        return rt::BitmapData::create(w, h, true, argb);
    }

    std::string document_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<engine::MenuScreenManager> manager_;
    std::map<std::string, std::shared_ptr<rt::BitmapData>> bitmaps_;
    std::map<std::string, std::shared_ptr<rt::MovieClip>> clips_;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> elements_;
    std::vector<std::string> received_;
    std::vector<std::string> log_;
};

}  // namespace enginetest
