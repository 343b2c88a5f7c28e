#include "engine/menu/MenuItem.h"

#include "engine/Context.h"
#include "engine/core/Utility.h"
#include "engine/menu/CPMStarItem.h"
#include "engine/menu/CPMStarItem2.h"
#include "engine/menu/CustomBar.h"
#include "engine/menu/CustomButton.h"
#include "engine/menu/CustomButtonWithStates.h"
#include "engine/menu/CustomIndicator.h"
#include "engine/menu/CustomStateButton.h"
#include "engine/menu/CustomTextInput.h"
#include "engine/menu/EmitterEffectItem.h"
#include "engine/menu/GallerySelectorItem.h"
#include "engine/menu/GameElementItem.h"
#include "engine/menu/HiddenObjectSceneSelectorItem.h"
#include "engine/menu/SceneSelectorItem.h"
#include "engine/menu/SceneViewItem.h"
#include "engine/menu/SharedPictureItem.h"

namespace engine {
namespace {

template <class T>
MenuItem::Factory factoryOf() {
    return [](MenuScreen* screen, pugi::xml_node data) -> MenuItemBasePtr {
        return MenuItemBase::make<T>(screen, data);
    };
}

struct FactorySlot {
    std::map<std::string, MenuItem::Factory> table = {
        {MenuItem::TYPE_STATIC, factoryOf<MenuItemBase>()},
        {MenuItem::TYPE_BUTTON, factoryOf<CustomButton>()},
        {MenuItem::TYPE_BAR, factoryOf<CustomBar>()},
        {MenuItem::TYPE_INDICATOR, factoryOf<CustomIndicator>()},
        {MenuItem::TYPE_STATE_BUTTON, factoryOf<CustomStateButton>()},
        {MenuItem::TYPE_STATE_BUTTON2, factoryOf<CustomButtonWithStates>()},
        {MenuItem::TYPE_TEXT_INPUT, factoryOf<CustomTextInput>()},
        {MenuItem::TYPE_GAME_ELEMENT, factoryOf<GameElementItem>()},
        {MenuItem::TYPE_EMITTER_EFFECT, factoryOf<EmitterEffectItem>()},
        {MenuItem::TYPE_SCENE_SELECTOR, factoryOf<SceneSelectorItem>()},
        {MenuItem::TYPE_HO_SCENE_SELECTOR, factoryOf<HiddenObjectSceneSelectorItem>()},
        {MenuItem::TYPE_SCENE_VIEWER, factoryOf<SceneViewItem>()},
        {MenuItem::TYPE_SHARED_PICTURE, factoryOf<SharedPictureItem>()},
        {MenuItem::TYPE_GALLERY_SELECTOR, factoryOf<GallerySelectorItem>()},
        {MenuItem::TYPE_CPMSTAR, factoryOf<CPMStarItem>()},
        {MenuItem::TYPE_CPMSTAR2, factoryOf<CPMStarItem2>()},
    };
};

std::map<std::string, MenuItem::Factory>& table() {
    return Context::current().slot<FactorySlot>().table;
}

}  // namespace

MenuItem::MenuItem(MenuScreen* screen, pugi::xml_node data) : screen_(screen), myData_(data) {}

std::shared_ptr<MenuItem> MenuItem::create(MenuScreen* screen, pugi::xml_node data) {
    auto wrapper = std::make_shared<MenuItem>(screen, data);
    wrapper->createItem();
    if (pugi::xml_attribute visible = data.attribute("visible"))
        wrapper->setVisible(std::string(visible.value()) == MenuItemBase::TRUE_TEXT);
    if (pugi::xml_attribute name = data.attribute("name")) wrapper->setName(name.value());
    if (std::string(data.attribute("mouseEnabled").value()) == MenuItemBase::FALSE_TEXT) {
        wrapper->setMouseEnabled(false);
        wrapper->setMouseChildren(false);
    }
    return wrapper;
}

void MenuItem::registerType(const std::string& type, Factory factory) {
    table()[type] = std::move(factory);
}
bool MenuItem::hasType(const std::string& type) { return table().count(type) > 0; }
const std::map<std::string, MenuItem::Factory>& MenuItem::factoryTable() { return table(); }

void MenuItem::createItem() {
    auto& t = table();
    auto it = t.find(myData_.attribute("type").value());
    if (it == t.end()) return;
    // The factory may replace the table's entries while it runs.
    Factory factory = it->second;
    myItem_ = factory(screen_, myData_);
    if (!myItem_) return;
    addChildAt(myItem_, 0);
    setX(Utility::calculateValue(myData_.attribute("x").value()));
    setY(Utility::calculateValue(myData_.attribute("y").value()));
}

void MenuItem::dispose() {
    if (myItem_) myItem_->dispose();
}

}  // namespace engine
