/*
 * Builds a menu item from its XML element and keeps it in step with the game variables.
 * construct() reads the attributes and state overrides first, because create() draws with them;
 * create() then adds the clip, text, picture or rectangle, sets scale, filters and alpha, and
 * hooks the frame event. From then on enterFrame() polls the variables through checkStates(),
 * while filters are rebuilt when the updateFilters action runs. dispose() undoes the hooks and
 * tweens, and its disposed_ flag stops callbacks that still arrive.
 */
#include "engine/menu/MenuItemBase.h"

#include <cmath>
#include <sstream>

#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
#include "engine/core/MouseEmulator.h"
#include "engine/core/Utility.h"
#include "engine/menu/MenuAssets.h"
#include "runtime/core/Log.h"
#include "runtime/core/TextSplit.h"
#include "runtime/render/DropShadowFilter.h"
#include "runtime/tween/Ease.h"

namespace engine {
namespace {

// The pulse swings between alpha 0.2 and 1, 500 ms each way, so a full cycle takes one second.
constexpr double PULSE_LOW = 0.2;
constexpr double PULSE_MS = 500;
constexpr double FADE_IN_MS = 1000;

// A variable named after an optional leading "!".
std::pair<std::string, bool> negatable(const std::string& binding) {
    // Strips one mark: "!muted" gives {"muted", true}, and "!!muted" would name the variable
    // "!muted".
    if (!binding.empty() && binding[0] == '!') return {binding.substr(1), true};
    return {binding, false};
}

}  // namespace

// An xml_node is a handle into its document and doesn't own it. The document must outlive the
// item, which goes on reading attributes every frame.
MenuItemBase::MenuItemBase(MenuScreen* menuScreen, pugi::xml_node data)
    : myData_(data), menuScreen_(menuScreen) {}

MenuItemBase::~MenuItemBase() {
    // An item its screen never disposed must not leave a handler behind.
    if (updateFiltersId_) ActionManager::unregister(ACTION_UPDATE_FILTERS, updateFiltersId_);
}

// Runs after make() has put the item in a shared_ptr, since the tweens started in create() call
// shared_from_this(), which fails inside a constructor.
void MenuItemBase::construct() {
    getDefaultValues();
    create();
    // The handler holds a bare this, so the id is kept for dispose() or the destructor to
    // unregister it.
    updateFiltersId_ =
        ActionManager::registerAction(ACTION_UPDATE_FILTERS, [this] { updateFilters(); });
    pugi::xml_node mouse = DataXML::getConfig("mouseEmulation");
    emulatedMouse_ = mouse && std::string(mouse.attribute("enabled").value()) == TRUE_TEXT;
    constructed();
}

// Keeps an absent attribute apart from an empty one, which the callers need to decide whether a
// rule applies at all.
std::optional<std::string> MenuItemBase::attr(const char* name) const {
    pugi::xml_attribute a = myData_.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

bool MenuItemBase::attrIs(const char* name, const char* text) const {
    pugi::xml_attribute a = myData_.attribute(name);
    return a && std::string(a.value()) == text;
}

// The fallback stands in for an absent attribute. One that is present but not a number yields
// whatever parseNumber makes of it.
double MenuItemBase::attrNumber(const char* name, double fallback) const {
    pugi::xml_attribute a = myData_.attribute(name);
    return a ? rt::parseNumber(a.value()) : fallback;
}

std::string MenuItemBase::medium() const { return myData_.attribute("medium").value(); }

rt::Value MenuItemBase::variable(const std::string& name) { return GameState::getVar(name); }

void MenuItemBase::dispose() {
    // Set first so that hookFrames() refuses from here on and a tween callback that still fires
    // does nothing.
    disposed_ = true;
    unhookFrames();
    if (MouseEmulator* emulator = MouseEmulator::REFERENCE()) emulator->releaseActiveButton(this);
    if (updateFiltersId_) {
        ActionManager::unregister(ACTION_UPDATE_FILTERS, updateFiltersId_);
        // Zero tells the destructor, or a second dispose(), that the handler is already gone.
        updateFiltersId_ = 0;
    }
    if (pulse_) pulse_->cancel();
    if (fadeIn_) fadeIn_->cancel();
    // A library clip belongs to the library: the next item that shows it takes it.
    if (clipObject_ && clipObject_->parent() == this) removeChild(clipObject_);
}

// The item's own attributes come first so that matching states can override them. Values named by
// neither keep what they held before; nothing is reset to the defaults.
void MenuItemBase::getDefaultValues() {
    pullValuesFromNode(myData_);
    checkForStateOverrides();
}

// Copies the attributes that are present and leaves the other members alone, so a state needs to
// name just what it changes. Font, align and fontsize come from the item element whichever node is
// passed.
void MenuItemBase::pullValuesFromNode(const pugi::xml_node& node) {
    auto take = [&](const pugi::xml_node& n, const char* name, std::string& into) {
        if (pugi::xml_attribute a = n.attribute(name)) into = a.value();
    };
    take(node, "action", myAction_);
    take(node, "color", myColor_);
    take(node, "rollover", myRolloverColor_);
    take(node, "text", myText_);
    if (pugi::xml_attribute a = node.attribute("alpha")) myAlpha_ = rt::parseNumber(a.value());
    take(myData_, "font", myFont_);
    take(myData_, "align", myAlign_);
    take(myData_, "fontsize", myFontSize_);
}

// Applies every matching state in document order, so the last match wins for an attribute that
// several of them set. A state without varName tests the item's variable: with varName="level" on
// the item, a state with varValue="2" applies while level is 2.
void MenuItemBase::checkForStateOverrides() {
    std::string itemVar = myData_.attribute("varName").value();
    for (pugi::xml_node state : myData_.children("state")) {
        pugi::xml_attribute nameAttr = state.attribute("varName");
        std::string name = nameAttr ? nameAttr.value() : itemVar;
        if (looseEquals(variable(name), state.attribute("varValue").value()))
            pullValuesFromNode(state);
    }
}

void MenuItemBase::fadeOutLoop() {
    std::weak_ptr<MenuItemBase> weak = std::static_pointer_cast<MenuItemBase>(shared_from_this());
    rt::TweenOptions o;
    // Each half of the pulse starts the other on completion, and pulse_ is replaced each time so
    // that dispose() cancels the half now running. The weak pointer keeps this callback from
    // holding the item alive.
    o.onComplete = [weak] {
        if (auto s = weak.lock(); s && !s->disposed_) s->fadeInLoop();
    };
    pulse_ = rt::Tween::to(shared_from_this(), PULSE_MS, {{"alpha", PULSE_LOW}}, std::move(o));
}

void MenuItemBase::fadeInLoop() {
    std::weak_ptr<MenuItemBase> weak = std::static_pointer_cast<MenuItemBase>(shared_from_this());
    rt::TweenOptions o;
    o.onComplete = [weak] {
        if (auto s = weak.lock(); s && !s->disposed_) s->fadeOutLoop();
    };
    pulse_ = rt::Tween::to(shared_from_this(), PULSE_MS, {{"alpha", 1.0}}, std::move(o));
}

// Returns false wherever the click falls; types that react to emulated clicks override this.
bool MenuItemBase::registerClick(double, double) { return false; }

// An id decides alone: src and source aren't tried when its picture is missing. Without an id, src
// is tried and then source. Variables are replaced in the id but not in the other two.
std::shared_ptr<rt::BitmapData> MenuItemBase::lookUpBitmap() const {
    if (auto id = attr("id")) return MenuAssets::getBitmap(Utility::replaceText(*id));
    std::shared_ptr<rt::BitmapData> found;
    if (auto src = attr("src")) found = MenuAssets::getBitmap(*src);
    if (!found)
        if (auto source = attr("source")) found = MenuAssets::getBitmap(*source);
    return found;
}

void MenuItemBase::create() {
    // Starts before anything is drawn, so the alpha set further down is merely where the pulse
    // begins.
    if (attrIs("animation", "pulse")) fadeOutLoop();
    const std::string m = medium();
    if (m == MEDIUM_CLIP) {
        clipObject_ = MenuAssets::getClip(myData_.attribute("id").value());
        if (clipObject_) addChildAt(clipObject_, 0);
    } else if (m == MEDIUM_TEXT) {
        // Keeps the text field from taking the pointer, so events target the item. createText()
        // turns this back on for selectable text.
        setMouseChildren(false);
        createText();
    } else if (m == MEDIUM_BITMAP) {
        auto data = lookUpBitmap();
        if (!data) {
            std::ostringstream text;
            myData_.print(text, "", pugi::format_raw);
            rt::trace(std::string(BITMAP_NOT_FOUND) + text.str());
            // Follows the order of lookUpBitmap() to name the key in the warning. When both src
            // and source fail, src is the one reported.
            std::string key = attr("id")    ? Utility::replaceText(*attr("id"))
                              : attr("src") ? *attr("src")
                                            : attr("source").value_or("");
            DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData_),
                                   "no picture \"" + key + "\"; the item shows nothing");
            // Leaves before scale, filters, the frame hook and checkStates(), so an item without
            // its picture runs no rules per frame from here.
            return;
        }
        bitmapSprite_ = rt::Bitmap::create(data, true);
        addChild(bitmapSprite_);
    } else if (m == MEDIUM_RECT || m == MEDIUM_RECT_FILLED) {
        bool filled = m == MEDIUM_RECT_FILLED;
        // Plain "rect" draws the same shape with a fill of alpha 0, so it covers its area without
        // being seen.
        graphics().beginFill(filled ? colorOf(myColor_) : 0, filled ? 1 : 0);
        graphics().drawRect(0, 0, attrNumber("width", 0), attrNumber("height", 0));
        graphics().endFill();
    } else if (attr("medium")) {
        // An item without a medium is accepted silently; one whose medium is empty or unknown is
        // reported.
        DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData_),
                               "no medium \"" + m + "\"; the item draws nothing");
    }
    if (attr("scaleX")) setScaleX(attrNumber("scaleX", 1));
    if (attr("scaleY")) setScaleY(attrNumber("scaleY", 1));
    applyFilters();
    for (pugi::xml_node interaction : myData_.children("interaction")) {
        if (std::string(interaction.attribute("type").value()) == "alphaMouse")
            interactionAlphaMouse_ = true;
        if (pugi::xml_attribute d = interaction.attribute("distance"))
            interactionAlphaMouseDistance_ = rt::parseNumber(d.value());
    }
    // Must come before the fadeInAfter step, which sets alpha to 0 for its start.
    setAlpha(attr("alpha") ? attrNumber("alpha", 1) : 1);
    if (auto after = attr("fadeInAfter")) {
        setAlpha(0);
        rt::TweenOptions o;
        // The attribute is in seconds and the tween in milliseconds: "2" waits 2000 ms, then fades
        // in over 1000 ms.
        o.delay = rt::parseNumber(*after) * 1000;
        o.ease = rt::Ease::cubicOut;
        fadeIn_ = rt::Tween::to(shared_from_this(), FADE_IN_MS, {{"alpha", 1.0}}, std::move(o));
    }
    hookFrames();
    // Applies the rules at once, so the item doesn't show in the wrong state until the first frame
    // event.
    checkStates();
}

// Can be called repeatedly: a nonzero id means the listener is already in place. A disposed item
// is never hooked again.
void MenuItemBase::hookFrames() {
    if (frameListener_ || disposed_) return;
    frameListener_ = addEventListener(rt::EventType::ENTER_FRAME, [this](rt::Event&) {
        if (!disposed_) enterFrame();
    });
}

void MenuItemBase::unhookFrames() {
    if (frameListener_) removeEventListener(frameListener_);
    frameListener_ = 0;
}

// Rebuilds the whole list in document order, so modifiers are judged by the variables as they are
// now. An item without filter elements returns early and keeps filters set on it by other means.
void MenuItemBase::applyFilters() {
    if (!myData_.child("filter")) return;
    rt::FilterList list;
    for (pugi::xml_node f : myData_.children("filter"))
        if (auto filter = getBitmapFilter(f, false)) list.push_back(filter);
    myFilters_ = list;
    setFilters(std::move(list));
}

// Layers attributes over the defaults: the filter's own, then its rollover child when hovered,
// then each stateModifier that matches. Later layers win, attribute by attribute. With blurX="8"
// on the filter and color="0xFF0000" on a matching modifier, the result is red with a blurX of 8
// and a blurY of 5.
rt::FilterPtr MenuItemBase::getBitmapFilter(const pugi::xml_node& filter, bool hovered) const {
    std::string distance = "0", angle = "45", color = "0", alpha = "1", blurX = "5", blurY = "5",
                strength = "2", quality = "3", inner, knockout;
    auto takeAll = [&](const pugi::xml_node& n) {
        auto take = [&](const char* name, std::string& into) {
            if (pugi::xml_attribute a = n.attribute(name)) into = a.value();
        };
        take("distance", distance);
        take("angle", angle);
        take("color", color);
        take("alpha", alpha);
        take("blurX", blurX);
        take("blurY", blurY);
        take("strength", strength);
        take("quality", quality);
        take("inner", inner);
        take("knockout", knockout);
    };
    takeAll(filter);
    if (hovered)
        if (pugi::xml_node over = filter.child("rollover")) takeAll(over);
    for (pugi::xml_node mod : filter.children("stateModifier"))
        if (looseEquals(variable(mod.attribute("varName").value()),
                        mod.attribute("varValue").value()))
            takeAll(mod);
    // Other types give null, which applyFilters() leaves out of the list.
    if (std::string(filter.attribute("type").value()) != DROP_SHADOW) return nullptr;
    auto num = [](const std::string& s) { return rt::parseNumber(s); };
    return std::make_shared<rt::DropShadowFilter>(
        num(distance), num(angle), colorOf(Utility::replaceText(color)), num(alpha), num(blurX),
        num(blurY), num(strength), rt::toInt32(num(quality)), inner == TRUE_TEXT,
        knockout == TRUE_TEXT, false);
}

void MenuItemBase::updateFilters() { applyFilters(); }

void MenuItemBase::enterFrame() {
    if (interactionAlphaMouse_) {
        const double D = interactionAlphaMouseDistance_;
        // Distance is taken from the middle of the item, in its own coordinates.
        const double dx = mouseX() - width() / 2, dy = mouseY() - height() / 2;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < D / 3)
            setAlpha(1);
        else if (d < D)
            setAlpha(std::max(0.0, 1 - (d - D / 3) / (D / 2)));
        else
            setAlpha(0);
    }
    // Variables are polled, not observed, so a change shows on the next frame.
    checkStates();
}

// The rules run in a fixed order and each may overwrite visibility: visibleOnHost, then
// hideOnHost, then visibleVar. An item with several of them ends up as the last one that applied
// left it.
void MenuItemBase::checkStates() {
    const std::string host = GameState::getText("host");
    if (auto list = attr("visibleOnHost")) {
        bool listed = false;
        for (const auto& h : rt::splitText(*list, ',')) listed = listed || h == host;
        setVisible(listed);
    }
    if (auto list = attr("hideOnHost")) {
        bool listed = false;
        for (const auto& h : rt::splitText(*list, ',')) listed = listed || h == host;
        setVisible(!listed);
    }
    if (auto binding = attr("visibleVar")) {
        auto [name, negated] = negatable(*binding);
        rt::Value v = variable(name);
        // Text and number are both tried because a flag compares as 1 or 0 and so never equals
        // "true" or "false". Values that are neither on nor off leave visibility unchanged. With
        // "!muted" and muted at 1, the item is hidden.
        bool off = looseEquals(v, FALSE_TEXT) || looseEquals(v, 0.0);
        bool on = looseEquals(v, TRUE_TEXT) || looseEquals(v, 1.0);
        if (off)
            setVisible(negated);
        else if (on)
            setVisible(!negated);
    }
    if (auto binding = attr("enableVar")) {
        auto [name, negated] = negatable(*binding);
        rt::Value v = variable(name);
        // Stricter than visibleVar: just the texts "true" and "false" count, and a number or flag
        // leaves active_ as it was.
        if (v.isText() && v.text() == FALSE_TEXT)
            active_ = negated;
        else if (v.isText() && v.text() == TRUE_TEXT)
            active_ = !negated;
    }
}

void MenuItemBase::createText() {
    // Drops the earlier field, so calling this again replaces the text instead of stacking a
    // second field.
    if (textField_ && textField_->parent() == this) removeChild(textField_);
    textField_ = rt::TextField::create();
    textField_->setEmbedFonts(!attrIs("embedFont", FALSE_TEXT));
    // Read again so that the new field takes the states that match now, not those at construction.
    getDefaultValues();
    std::string font = Utility::replaceText(myFont_);
    // The device font is always the device's, whatever embedFont says.
    if (font == DEVICE_FONT) textField_->setEmbedFonts(false);
    textFormat_ = rt::TextFormat();
    textFormat_.font = font;
    textFormat_.size = rt::parseNumber(Utility::replaceText(myFontSize_));
    textFormat_.color = colorOf(Utility::replaceText(myColor_));
    textFormat_.align = Utility::replaceText(myAlign_);
    if (attrIs("bold", TRUE_TEXT)) textFormat_.bold = true;
    if (attr("leading")) textFormat_.leading = attrNumber("leading", 0);
    // The default format has to be set before setText(), as it applies to text assigned
    // afterwards.
    textField_->setDefaultTextFormat(textFormat_);
    bool selectable = attrIs("selectable", TRUE_TEXT);
    textField_->setSelectable(selectable);
    if (selectable) setMouseChildren(true);
    textField_->setAntiAliasType("advanced");
    textField_->setMultiline(true);
    textField_->setWordWrap(true);
    textField_->setSize(attrNumber("width", 0), attrNumber("height", 0));
    // Without this, setText() would find the text unchanged and leave the new field empty.
    lastText_.reset();
    setText();
    addChildAt(textField_, 0);
}

std::string MenuItemBase::getBaseText() { return Utility::replaceText(myText_); }

// Replaces variables, translates, then replaces variables again, since a translation may contain
// some of its own. An unchanged result returns early and spares the costly measuring in
// sizeText().
void MenuItemBase::setText() {
    std::string t = getBaseText();
    if (!GameState::isTrueText("skipTranslations")) {
        ExternalAPIManager* hub = ExternalAPIManager::REFERENCE();
        if (!hub) hub = &ExternalAPIManager::create();
        t = Utility::replaceText(hub->translateText(t));
    }
    t = fixXMLNewlines(t);
    if (!textField_ || (lastText_ && *lastText_ == t)) return;
    textField_->setText(t);
    lastText_ = t;
    // Centres the text vertically at its present size, without shrinking it to fit.
    if (GameState::isTrueText("skipTextResize")) {
        textField_->setY((attrNumber("height", 0) - textField_->textHeight()) / 2 - 1);
        return;
    }
    sizeText();
}

// Shrinks the font one point at a time until the text fits the item's width and height, then
// centres it vertically. In an item 40 high, text 20 high gets a y of 9.
void MenuItemBase::sizeText() {
    if (!textField_) return;
    double size = rt::parseNumber(Utility::replaceText(myFontSize_));
    textFormat_.size = size;
    const double W = rt::toInt32(attrNumber("width", 0));
    const double H = rt::toInt32(attrNumber("height", 0));
    while (textField_->textWidth() > W || textField_->textHeight() > H) {
        size -= 1;
        // Written as a negated test so that a size that is not a number also ends the loop.
        // Starting at 10, the last size applied is 3.
        if (!(size >= MIN_FONT_SIZE)) break;
        textFormat_.size = size;
        textField_->setTextFormat(textFormat_);
    }
    const double height = attrNumber("height", 0);
    textField_->setFieldHeight(height + 4);
    textField_->setY((height - textField_->textHeight()) / 2 - 1);
}

// Turns the two characters backslash and n, as typed in an attribute, into one line break. A
// backslash before anything else, or at the end, is kept.
std::string MenuItemBase::fixXMLNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Text compares exactly, so the text "1.0" differs from "1", while the number 1 equals both. A
// flag counts as 1 or 0: true matches "1" but not "true". Other kinds of value match nothing.
bool MenuItemBase::looseEquals(const rt::Value& v, const std::string& text) {
    if (v.isText()) return v.text() == text;
    if (v.isNumeric() || v.isFlag()) {
        double n = v.isFlag() ? (v.toBool() ? 1 : 0) : v.toNumber();
        double t = rt::parseNumber(text);
        return !std::isnan(n) && !std::isnan(t) && n == t;
    }
    return false;
}

// Here text is parsed too, so the text "1.0" equals 1. Text that is not a number matches nothing.
bool MenuItemBase::looseEquals(const rt::Value& v, double number) {
    double n;
    if (v.isText())
        n = rt::parseNumber(v.text());
    else if (v.isFlag())
        n = v.toBool() ? 1 : 0;
    else if (v.isNumeric())
        n = v.toNumber();
    else
        return false;
    return !std::isnan(n) && !std::isnan(number) && n == number;
}

std::uint32_t MenuItemBase::colorOf(const std::string& text) {
    double n = rt::parseNumber(text);
    if (!std::isfinite(n)) return 0;
    // Keeps the low 24 bits, so 0x1FF0000 becomes 0xFF0000.
    return static_cast<std::uint32_t>(rt::toInt32(n)) & 0xFFFFFF;
}

}  // namespace engine
