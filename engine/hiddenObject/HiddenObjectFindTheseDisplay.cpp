/*
 * Shows the items to find and, after the level, the message that invites a tap. addItem and
 * clearItems keep itemList and the entries_ layer in step, but place nothing: renderDisplay must
 * run after the entries change to format and position them. receiveData takes a copy of the
 * settings and lays the list out at once. showContinue dims entries_ and puts its message in a
 * separate layer, and the next renderDisplay undoes both. A tap moves the owner on when its
 * tapToContinue is set.
 */
#include "engine/hiddenObject/HiddenObjectFindTheseDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
#include "engine/core/Utility.h"
#include "engine/hiddenObject/HiddenObjectInterface.h"
#include "runtime/core/Event.h"
#include "runtime/core/Value.h"

namespace engine {
namespace {

constexpr double MAX_COUNT = 1000;  // columns or rows: far more than a list can show

// Empty or non-numeric text gives no colour, so the format keeps none of its own. The cast wraps a
// negative 32-bit result modulo 2^32: -65536 becomes 0xFFFF0000.
std::optional<std::uint32_t> colour(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double v = rt::parseNumber(text);
    if (std::isnan(v)) return std::nullopt;
    return static_cast<std::uint32_t>(rt::toInt32(v));
}

}  // namespace

HiddenObjectFindTheseDisplay::HiddenObjectFindTheseDisplay(HiddenObjectInterface* owner)
    : owner_(owner) {
    entries_ = std::make_shared<rt::Sprite>();
    addEventListener(rt::EventType::CLICK, [this](rt::Event&) { onTap(); });
}

std::shared_ptr<HiddenObjectFindTheseDisplay> HiddenObjectFindTheseDisplay::create(
    HiddenObjectInterface* owner) {
    auto list = std::make_shared<HiddenObjectFindTheseDisplay>(owner);
    list->addChild(list->entries_);
    return list;
}

HiddenObjectFindTheseDisplay::~HiddenObjectFindTheseDisplay() = default;

// Attributes are compared pairwise in document order, so the same attributes in another order
// count as a different record. Child nodes are not looked at.
bool HiddenObjectFindTheseDisplay::sameRecord(pugi::xml_node a, pugi::xml_node b) {
    if (a == b) return true;
    if (!a || !b || std::string(a.name()) != b.name()) return false;
    auto ia = a.attributes_begin(), ib = b.attributes_begin();
    for (; ia != a.attributes_end() && ib != b.attributes_end(); ++ia, ++ib)
        if (std::string(ia->name()) != ib->name() || std::string(ia->value()) != ib->value())
            return false;
    // Both must have ended, or a record whose attributes merely begin like the other's would
    // match.
    return ia == a.attributes_end() && ib == b.attributes_end();
}

void HiddenObjectFindTheseDisplay::receiveData(const pugi::xml_node& settings) {
    // The menu's document may be replaced while the list still shows: keep a copy.
    // Copied through a fresh document: the settings may be our own copy.
    pugi::xml_document fresh;
    fresh.append_copy(settings);
    settingsCopy_.reset(fresh);
    // myData is a handle into settingsCopy_, so it has to be fetched again after the reset, which
    // frees the nodes it pointed to.
    myData = settingsCopy_.first_child();
    menuName_ = GameState::getText("currentMenuName");
    renderDisplay();
}

void HiddenObjectFindTheseDisplay::clearItems() {
    for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) entries_->removeChild(*it);
    itemList.clear();
}

void HiddenObjectFindTheseDisplay::addItem(pugi::xml_node record) {
    auto entry = HiddenObjectDisplayItem::create(record);
    itemList.push_back(entry);
    entries_->addChild(entry);
}

// There is no early exit: entries with identical records are all marked by one call.
void HiddenObjectFindTheseDisplay::itemFound(pugi::xml_node record) {
    for (auto& entry : itemList)
        if (sameRecord(entry->myData, record)) entry->markAsFound();
}

void HiddenObjectFindTheseDisplay::disposeContinue() {
    if (continuebox) continuebox->dispose();
    continuebox.reset();
    if (continueHolder_) removeChild(continueHolder_);
    continueHolder_.reset();
}

double HiddenObjectFindTheseDisplay::number(const char* name, double fallback, bool count) const {
    if (!GameData::hasAttr(myData, name)) return fallback;
    std::string text = GameData::attr(myData, name);
    double v = 0;
    bool usable = DocumentWarnings::finiteNumber(text, v) && (!count || (v >= 1 && v <= MAX_COUNT));
    if (usable) return v;
    DocumentWarnings::warn(DataXML::name(), DocumentWarnings::menuItem(myData, menuName_),
                           std::string(name) + " \"" + text + "\" is not " +
                               (count ? "a count of columns or rows" : "a number") +
                               "; the list takes " + rt::numberToText(fallback));
    return fallback;
}

void HiddenObjectFindTheseDisplay::renderDisplay(const Options& options) {
    entries_->setAlpha(1);
    disposeContinue();
    itemStyle = GameData::attr(myData, "itemStyle", HiddenObjectDisplayItem::STYLE_TEXT);
    // The fallback is the present margin, so settings without one keep the value from before.
    margin = number("margin", margin, false);
    double W = number("width", 0, false);
    double H = number("height", 0, false);
    double rowHeight = itemList.empty() ? 0 : H / double(itemList.size());

    rt::TextFormat format;
    format.font = Utility::replaceText(GameData::attr(myData, "font"));
    double size = rt::parseNumber(Utility::replaceText(GameData::attr(myData, "fontSize")));
    // The attribute is checked as well, so that a missing fontSize leaves the size unset whatever
    // empty text parses to.
    if (!std::isnan(size) && GameData::hasAttr(myData, "fontSize")) format.size = size;
    format.color = colour(Utility::replaceText(GameData::attr(myData, "color")));
    std::string align = Utility::replaceText(GameData::attr(myData, "align"));
    if (!align.empty()) format.align = align;

    std::string layout = GameData::attr(myData, "layoutStyle", LAYOUT_DEFAULT);
    double columns = DEFAULT_COUNT, rows = DEFAULT_COUNT;
    columns = number("hCount", columns, true);
    rows = number("vCount", rows, true);
    // A round's own layout: its count of items, never below one column.
    if (options.hCount) columns = std::clamp(std::floor(*options.hCount), 1.0, MAX_COUNT);
    if (options.vCount) rows = std::clamp(std::floor(*options.vCount), 1.0, MAX_COUNT);
    bool drawBack = GameData::attr(myData, "drawBack") != GameState::FALSE_TEXT;

    double cellWidth = W / columns;
    double cellHeight = H / rows;
    double left = 0;
    // A cell is at most a third of the width, and the columns are then centred. With W = 600, one
    // column shrinks from 600 to 200 and starts at 200; two shrink from 300 to 200 and start at
    // 100; three fit exactly and start at 0.
    if (cellWidth > W / 3) {
        cellWidth = W / 3;
        left = (W - cellWidth * columns) / 2;
    }

    if (layout == LAYOUT_GRID) {
        // Row by row; entries beyond the last row stay where they are.
        auto cols = std::size_t(columns), rws = std::size_t(rows);
        // The index gives the cell: with 3 columns, entry 4 goes to row 1, column 1, both counted
        // from 0.
        for (std::size_t i = 0; i < itemList.size() && cols > 0 && i / cols < rws; ++i) {
            double r = double(i / cols), c = double(i % cols);
            auto& entry = itemList[i];
            entry->formatItemDisplay(format, cellWidth, cellHeight, margin, itemStyle, drawBack);
            entry->setPosition(left + c * cellWidth, r * H / rows);
        }
        return;
    }
    // Formatting comes before the sort, which puts the widest text first by myTextWidth. The sort
    // reorders itemList itself, so an index into it does not survive this call.
    for (auto& entry : itemList)
        entry->formatItemDisplay(format, W, H, margin, itemStyle, drawBack);
    std::stable_sort(itemList.begin(), itemList.end(), [](const auto& a, const auto& b) {
        // NaN compares false with everything and would break the strict ordering that stable_sort
        // requires, so it is taken as 0.
        double wa = std::isnan(a->myTextWidth) ? 0 : a->myTextWidth;
        double wb = std::isnan(b->myTextWidth) ? 0 : b->myTextWidth;
        return wa > wb;
    });
    for (std::size_t i = 0; i < itemList.size(); ++i)
        itemList[i]->setPosition(0, double(i) * rowHeight);
}

void HiddenObjectFindTheseDisplay::showContinue() {
    disposeContinue();
    double fontScale = GameState::getNumber("fontScale");
    if (std::isnan(fontScale)) fontScale = 1;
    double W = number("width", 0, false);
    double H = number("height", 0, false);
    rt::TextFormat format;
    format.font = owner_ ? owner_->popupTextFont : GameState::getText("font1");
    format.size = 40 * fontScale;
    format.color = owner_ ? owner_->positiveTextColor : 0xFFFFFF;
    rt::FilterList filters;
    if (owner_) filters = owner_->popupGlow(owner_->popupTextShadowColor);
    auto box = SceneTextEffect::create("", SceneTextEffect::FADE, 0, 0, 400, 100, filters, &format);
    box->text = TAP_TO_CONTINUE;
    // With a width of 600 and a font scale of 1 this gives 300 - 150 - 25 = 125.
    box->textx = W / 2 - 150 * fontScale - 25;
    box->texty = H / 2 - 20 * fontScale + 10 - 25;
    box->setAlpha(1);
    box->duration = CONTINUE_DURATION;
    // The message gets a holder beside entries_ and not inside it, or the dimming below would fade
    // it too.
    continueHolder_ = std::make_shared<rt::Sprite>();
    continueHolder_->addChild(box);
    addChild(continueHolder_);
    box->run();
    continuebox = box;
    entries_->setAlpha(DIMMED_ALPHA);
}

void HiddenObjectFindTheseDisplay::onTap() {
    if (owner_ && owner_->tapToContinue) owner_->nextLevel2();
}

}  // namespace engine
