/*
 * Gives an item hover looks and clicks from two sources: display events wired in create(), and
 * positions, either polled from the mouse emulator in checkStates() or passed to registerClick().
 * Both routes end in buttonOver(), buttonOut() and buttonClick(). mouseIsOver_ is the state they
 * share: it selects the filters and lets the polling act only when the pointer crosses the edge of
 * the box.
 */
#include "engine/menu/CustomButton.h"

#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
#include "engine/core/MouseEmulator.h"
#include "engine/core/Utility.h"
#include "engine/menu/MenuAssets.h"

namespace engine {

void CustomButton::create() {
    MenuItemBase::create();
    bool acts = attr("action") || attr("action2");
    // An action on any state child also counts, so a button that acts only in some states gives no
    // warning.
    for (pugi::xml_node state : myData_.children("state")) acts = acts || state.attribute("action");
    if (!acts)
        DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData_),
                               "a button without action; a click does nothing");
    addEventListener(rt::EventType::ROLL_OVER, [this](rt::Event&) {
        if (!disposed()) buttonOver();
    });
    addEventListener(rt::EventType::ROLL_OUT, [this](rt::Event&) {
        if (!disposed()) buttonOut();
    });
    // A press that began elsewhere and ends here counts.
    addEventListener(rt::EventType::MOUSE_UP, [this](rt::Event&) {
        if (!disposed()) buttonClick();
    });
    setButtonMode(true);
    setUseHandCursor(true);
    setTabChildren(false);
    hookFrames();
    checkStates();
}

void CustomButton::buttonOver() {
    // Recorded even while inactive, so that applyFilters() and the emulator polling still know
    // where the pointer is.
    mouseIsOver_ = true;
    if (!active_) return;
    if (soundEnabled()) ActionManager::doAction(MOUSE_OVER_SOUND);
    const std::string m = medium();
    if (m == MEDIUM_TEXT && textField_) {
        textFormat_.color = colorOf(Utility::replaceText(myRolloverColor_));
        textField_->setTextFormat(textFormat_);
        textField_->setDefaultTextFormat(textFormat_);
    }
    if (pugi::xml_node over = myData_.child("rollover"); over && over.attribute("alpha"))
        setAlpha(Utility::calculateValue(over.attribute("alpha").value()));
    if (m == MEDIUM_BITMAP && bitmapSprite_)
        if (auto source = attr("overSource"))
            bitmapSprite_->setBitmapData(MenuAssets::getBitmap(*source));
    applyFilters();
}

// Has no check of active_, so a button that turned inactive under the pointer still gets its
// normal look back.
void CustomButton::buttonOut() {
    mouseIsOver_ = false;
    const std::string m = medium();
    if (m == MEDIUM_TEXT && textField_) {
        textFormat_.color = colorOf(Utility::replaceText(myColor_));
        textField_->setTextFormat(textFormat_);
        textField_->setDefaultTextFormat(textFormat_);
    }
    if (m == MEDIUM_BITMAP && bitmapSprite_ && attr("overSource"))
        bitmapSprite_->setBitmapData(lookUpBitmap());
    setAlpha(myAlpha_);
    applyFilters();
}

void CustomButton::buttonClick() {
    if (soundEnabled()) ActionManager::doAction(BUTTON_CLICK_SOUND);
    // The sound comes first, so a mouse release on an inactive button is heard but runs nothing.
    if (!active_) return;
    // Each part on its own: a part its handler refuses does not end the others.
    const std::string action = myAction_;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = action.find(';', start);
        ActionManager::doAction(
            action.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (auto second = attr("action2")) ActionManager::doAction(*second);
}

void CustomButton::applyFilters() {
    // Without filter children the filters already on the item are left alone.
    if (!myData_.child("filter")) return;
    rt::FilterList list;
    for (pugi::xml_node f : myData_.children("filter"))
        if (auto filter = getBitmapFilter(f, mouseIsOver_)) list.push_back(filter);
    myFilters_ = list;
    setFilters(std::move(list));
}

void CustomButton::checkStates() {
    MenuItemBase::checkStates();
    if (medium() == MEDIUM_TEXT) setText();
    if (!emulatedMouse_) return;
    MouseEmulator* emulator = MouseEmulator::REFERENCE();
    if (!emulator) return;
    const double bx = attrNumber("x", 0), by = attrNumber("y", 0);
    const double bw = attrNumber("width", 0), bh = attrNumber("height", 0);
    const double x = emulator->xPos(), y = emulator->yPos();
    // The edges are outside: with x 10 and width 100, 11 is inside while 10 and 110 are not.
    const bool inside = x > bx && x < bx + bw && y > by && y < by + bh;
    if (inside && !mouseIsOver_) {
        // shared_from_this() needs the button to be owned by a shared_ptr already.
        emulator->setActiveButton(std::static_pointer_cast<CustomButton>(shared_from_this()));
        buttonOver();
    } else if (!inside && mouseIsOver_) {
        emulator->releaseActiveButton(this);
        buttonOut();
    }
}

// Walks up to the root; a null container passes as visible because there is nothing to check.
bool CustomButton::isVisible(const rt::DisplayObject* container) {
    for (const rt::DisplayObject* o = container; o; o = o->parent())
        if (!o->visible() || o->alpha() == 0) return false;
    return true;
}

bool CustomButton::registerClick(double x, double y) {
    // An item of a screen that has gone takes no click.
    if (disposed() || !isVisible(this)) return false;
    // The box is given in the game's native coordinates, as plain numbers.
    const double bx = attrNumber("x", 0), by = attrNumber("y", 0);
    const double bw = attrNumber("width", 0), bh = attrNumber("height", 0);
    if (x > bx && x < bx + bw && y > by && y < by + bh) {
        // A hit on an inactive button is reported as not taken.
        if (!active_ || !visible()) return false;
        buttonClick();
        if (emulatedMouse_) {
            // With the hover cleared, the next checkStates() enters buttonOver() again if the
            // emulated pointer is still inside.
            mouseIsOver_ = false;
            if (MouseEmulator* emulator = MouseEmulator::REFERENCE())
                emulator->releaseActiveButton(this);
        }
        return true;
    }
    return false;
}

}  // namespace engine
