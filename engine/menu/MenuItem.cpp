/*
 * Turns a menu's item elements into placed display objects. create() makes the wrapper, and
 * createItem() looks the element's type up in a factory table held by the current Context, builds
 * the item and adds it as a child. Position, name, visibility and mouse switches go on the
 * wrapper, while the item inside follows its own rules. An unknown type or a factory that returns
 * null leaves an empty wrapper, so myItem() can be null.
 */
#include "engine/menu/MenuItem.h"

#include <cmath>

#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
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
    // Goes through make() because the constructor alone leaves an item without its content, frame
    // hook or action handler.
    return [](MenuScreen* screen, pugi::xml_node data) -> MenuItemBasePtr {
        return MenuItemBase::make<T>(screen, data);
    };
}

// The built-in types fill the table when the slot is made, so registrations add to them or replace
// them.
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
    // This hides or shows the wrapper, while checkStates() of the item sets the item's own flag.
    // Both must be visible for anything to show. Any text other than "true" hides.
    if (pugi::xml_attribute visible = data.attribute("visible"))
        wrapper->setVisible(std::string(visible.value()) == MenuItemBase::TRUE_TEXT);
    if (pugi::xml_attribute name = data.attribute("name")) wrapper->setName(name.value());
    if (std::string(data.attribute("mouseEnabled").value()) == MenuItemBase::FALSE_TEXT) {
        // Both switches are needed: with mouseEnabled alone off, the children would still receive
        // the pointer.
        wrapper->setMouseEnabled(false);
        wrapper->setMouseChildren(false);
    }
    return wrapper;
}

void MenuItem::registerType(const std::string& type, Factory factory) {
    // Overwrites an existing entry, built-in ones included. It affects items created afterwards in
    // this Context; those already built keep their class.
    table()[type] = std::move(factory);
}
bool MenuItem::hasType(const std::string& type) { return table().count(type) > 0; }
const std::map<std::string, MenuItem::Factory>& MenuItem::factoryTable() { return table(); }

void MenuItem::createItem() {
    auto& t = table();
    pugi::xml_attribute type = myData_.attribute("type");
    auto it = t.find(type.value());
    // An absent type reads as the empty text and lands here too unless a factory is registered
    // under that name; the warning tells the two cases apart.
    if (it == t.end()) {
        DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData_),
                               type ? "no item type of that name; the item shows nothing"
                                    : "no type; the item shows nothing");
        return;
    }
    // The factory may replace the table's entries while it runs.
    Factory factory = it->second;
    // The item is fully constructed in this call, before it has a parent, so its create() can't
    // rely on the wrapper.
    myItem_ = factory(screen_, myData_);
    if (!myItem_) return;
    addChildAt(myItem_, 0);
    // x and y are expressions evaluated by calculateValue and move the wrapper, which leaves the
    // item at its own origin inside it.
    for (const char* axis : {"x", "y"}) {
        const char* text = myData_.attribute(axis).value();
        double v = Utility::calculateValue(text);
        if (!std::isfinite(v))
            DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData_),
                                   std::string(axis) + " \"" + text + "\" is not a number");
        if (axis[0] == 'x')
            setX(v);
        else
            setY(v);
    }
}

void MenuItem::dispose() {
    if (myItem_) myItem_->dispose();
}

}  // namespace engine
