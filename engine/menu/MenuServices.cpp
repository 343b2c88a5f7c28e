/*
 * Connects the menus to the asset library and to start-up. install sets the picture, clip and
 * element lookups first, then gives start-up a function that builds a menu manager in a chosen
 * layer and hands back the matching clean-up.
 */
#include "engine/menu/MenuServices.h"

#include "engine/Preloader.h"
#include "engine/StartupServices.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/GameElement.h"
#include "engine/core/MouseEmulator.h"
#include "engine/menu/MenuAssets.h"
#include "engine/menu/MenuScreenManager.h"
#include "runtime/core/Log.h"

namespace engine {

void MenuServices::useAssetLibrary() {
    MenuAssets::setSource({
        [](const std::string& key) { return AssetLibrary::getBitmap(key); },
        [](const std::string& key) { return AssetLibrary::getClip(key); },
        [](const std::string& key) -> SharedElement {
            GameElementPtr element = AssetLibrary::getGameElement(key);
            if (!element) return {};
            // The callback holds the element weakly, so it does not prolong the element's life and
            // does nothing once the element is gone.
            std::weak_ptr<GameElement> weak = element;
            return {element, [weak](const pugi::xml_node& data) {
                        if (auto e = weak.lock()) e->receiveData(data);
                    }};
        },
    });
}

void MenuServices::install() {
    useAssetLibrary();
    MouseEmulator::install(StartupServices::current());
    StartupServices::current().renderMenu = [](StartupServices::Layer which,
                                               const std::string& menu) -> std::function<void()> {
        Preloader* preloader = Preloader::REFERENCE();
        auto layer = preloader ? preloader->view().layer(which) : nullptr;
        if (!layer) {
            rt::logError("menus: no display layer for menu \"" + menu + "\"");
            // The caller still gets a function it can call without checking.
            return [] {};
        }
        auto manager = MenuScreenManager::create();
        // The manager joins the layer before rendering, so its parent is in place when load and
        // enter actions run.
        layer->addChild(manager);
        manager->renderMenu(menu);
        // The clean-up keeps no hold on the manager; if the manager has already gone, calling it
        // has no effect.
        std::weak_ptr<MenuScreenManager> weak = manager;
        return [weak] {
            auto m = weak.lock();
            if (!m) return;
            m->cleanUp();
            if (auto parent = m->parentPtr()) parent->removeChild(m);
            // The clean-up may run inside one of the screen's own handlers.
            rt::Loop::instance().keepUntilTurnEnd(m);
        };
    };
}

}  // namespace engine
