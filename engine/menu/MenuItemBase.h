#pragma once
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/core/ActionManager.h"
#include "engine/core/EmulatedMouseClickInterface.h"
#include "runtime/core/Value.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"
#include "runtime/tween/Tween.h"

namespace engine {

class MenuScreen;

// One menu item built from its item element: what it shows, its filters,
// its animations and its per-frame rules against the game variables. Also
// the item type "static" and the base of every other type.
//
// Built in two phases: the constructor only keeps its arguments; make()
// then runs construct(), whose create() and checkStates() calls reach the
// most derived type.
class MenuItemBase : public rt::Sprite, public EmulatedMouseClickInterface {
public:
    static constexpr const char* ACTION_UPDATE_FILTERS = "updateFilters";
    static constexpr const char* BITMAP_NOT_FOUND = "Bitmap data not found:---------";
    static constexpr const char* TRUE_TEXT = "true";
    static constexpr const char* FALSE_TEXT = "false";
    static constexpr const char* MEDIUM_CLIP = "clip";
    static constexpr const char* MEDIUM_TEXT = "text";
    static constexpr const char* MEDIUM_BITMAP = "bitmap";
    static constexpr const char* MEDIUM_RECT = "rect";
    static constexpr const char* MEDIUM_RECT_FILLED = "rectFilled";
    static constexpr const char* DEVICE_FONT = "Arial";
    static constexpr const char* DROP_SHADOW = "dropShadow";
    static constexpr double MIN_FONT_SIZE = 3;

    MenuItemBase(MenuScreen* menuScreen, pugi::xml_node data);
    ~MenuItemBase() override;

    template <class T>
    static std::shared_ptr<T> make(MenuScreen* screen, pugi::xml_node data) {
        auto item = std::make_shared<T>(screen, data);
        item->construct();
        return item;
    }

    virtual void dispose();
    void getDefaultValues();
    void pullValuesFromNode(const pugi::xml_node& node);
    void fadeOutLoop();
    void fadeInLoop();
    bool registerClick(double x, double y) override;
    virtual void create();
    virtual void applyFilters();
    rt::FilterPtr getBitmapFilter(const pugi::xml_node& filter, bool hovered = false) const;
    void updateFilters();
    virtual void checkStates();
    virtual void enterFrame();
    void createText();
    void checkForStateOverrides();
    void setText();
    virtual std::string getBaseText();
    void sizeText();
    static std::string fixXMLNewlines(const std::string& text);

    // The loose comparison of a game variable's value with a text or a
    // number used by every rule of the menus.
    static bool looseEquals(const rt::Value& v, const std::string& text);
    static bool looseEquals(const rt::Value& v, double number);
    // A colour text read as a number; black when it is none.
    static std::uint32_t colorOf(const std::string& text);

    // -- state, for the item types and tests --
    const pugi::xml_node& myData() const { return myData_; }
    MenuScreen* menuScreen() const { return menuScreen_; }
    bool active() const { return active_; }
    bool disposed() const { return disposed_; }
    const std::shared_ptr<rt::TextField>& textField() const { return textField_; }
    const rt::TextFormat& textFormat() const { return textFormat_; }
    const std::shared_ptr<rt::Bitmap>& bitmapSprite() const { return bitmapSprite_; }
    const std::shared_ptr<rt::MovieClip>& clipObject() const { return clipObject_; }
    const std::string& myAction() const { return myAction_; }
    const std::string& myColor() const { return myColor_; }
    const std::string& myRolloverColor() const { return myRolloverColor_; }
    const std::string& myText() const { return myText_; }
    double myAlpha() const { return myAlpha_; }
    bool emulatedMouse() const { return emulatedMouse_; }
    bool interactionAlphaMouse() const { return interactionAlphaMouse_; }

protected:
    // The base construction; then constructed(), the types' own steps.
    void construct();
    virtual void constructed() {}
    void hookFrames();
    void unhookFrames();
    // The attribute's text, or none when absent.
    std::optional<std::string> attr(const char* name) const;
    bool attrIs(const char* name, const char* text) const;
    double attrNumber(const char* name, double fallback) const;
    std::string medium() const;
    // The picture of medium "bitmap" as found at creation.
    std::shared_ptr<rt::BitmapData> lookUpBitmap() const;
    // Whether the item's own variable rules name this variable loosely on.
    static rt::Value variable(const std::string& name);

    std::shared_ptr<rt::MovieClip> clipObject_;
    pugi::xml_node myData_;
    rt::TextFormat textFormat_;
    std::shared_ptr<rt::TextField> textField_;
    MenuScreen* menuScreen_;
    bool active_ = true;
    std::shared_ptr<rt::Bitmap> bitmapSprite_;
    bool interactionAlphaMouse_ = false;
    double interactionAlphaMouseDistance_ = 100;
    std::string myAction_ = "undefined";
    std::string myColor_ = "0x000000";
    std::string myRolloverColor_ = "0xFF0000";
    std::string myText_ = "default text";
    std::string myFontSize_ = "10";
    std::string myFont_ = "Arial";
    std::string myAlign_ = "left";
    double myAlpha_ = 1;
    bool emulatedMouse_ = false;
    std::optional<std::string> lastText_;
    rt::FilterList myFilters_;

private:
    rt::ListenerId frameListener_ = 0;
    ActionHandlerId updateFiltersId_ = 0;
    bool disposed_ = false;
    rt::TweenPtr pulse_;
    rt::TweenPtr fadeIn_;
};

using MenuItemBasePtr = std::shared_ptr<MenuItemBase>;

}  // namespace engine
