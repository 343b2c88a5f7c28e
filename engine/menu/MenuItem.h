#pragma once
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/menu/MenuItemBase.h"
#include "runtime/display/Sprite.h"

namespace engine {

class MenuScreen;

// The wrapper that places one item of a menu, and the factory table that
// turns an item's type into its class.
class MenuItem : public rt::Sprite {
public:
    using Factory = std::function<MenuItemBasePtr(MenuScreen*, pugi::xml_node)>;

    static constexpr const char* TYPE_STATIC = "static";
    static constexpr const char* TYPE_BUTTON = "button";
    static constexpr const char* TYPE_BAR = "bar";
    static constexpr const char* TYPE_INDICATOR = "indicator";
    static constexpr const char* TYPE_STATE_BUTTON = "stateButton";
    static constexpr const char* TYPE_STATE_BUTTON2 = "stateButton2";
    static constexpr const char* TYPE_TEXT_INPUT = "textInput";
    static constexpr const char* TYPE_GAME_ELEMENT = "gameElement";
    static constexpr const char* TYPE_EMITTER_EFFECT = "emitterEffect";
    static constexpr const char* TYPE_SCENE_SELECTOR = "sceneSelector";
    static constexpr const char* TYPE_HO_SCENE_SELECTOR = "hoSceneSelector";
    static constexpr const char* TYPE_SCENE_VIEWER = "sceneViewer";
    static constexpr const char* TYPE_SHARED_PICTURE = "sharedPicture";
    static constexpr const char* TYPE_GALLERY_SELECTOR = "gallerySelector";
    static constexpr const char* TYPE_CPMSTAR = "cpmstar";
    static constexpr const char* TYPE_CPMSTAR2 = "cpmstar2";

    MenuItem(MenuScreen* screen, pugi::xml_node data);
    // Makes the wrapper, then builds and places the item at once.
    static std::shared_ptr<MenuItem> create(MenuScreen* screen, pugi::xml_node data);
    void createItem();
    void dispose();

    const pugi::xml_node& myData() const { return myData_; }
    const MenuItemBasePtr& myItem() const { return myItem_; }

    // The table of this load; the types built elsewhere register here.
    static void registerType(const std::string& type, Factory factory);
    static bool hasType(const std::string& type);
    static const std::map<std::string, Factory>& factoryTable();

private:
    MenuScreen* screen_;
    pugi::xml_node myData_;
    MenuItemBasePtr myItem_;
};

using MenuItemPtr = std::shared_ptr<MenuItem>;

}  // namespace engine
