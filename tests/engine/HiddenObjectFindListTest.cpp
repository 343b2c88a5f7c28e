/*
 * Checks the list that shows which items are still to be found: where its entries go, what they
 * look like as text, picture or silhouette, and how they change once found. Tests add item
 * records, pass a settings node to the list, which lays it out, and then inspect the entries. The
 * records and settings live in XML documents owned by the fixture, because nodes are mere handles
 * into their document. Challenge, scramble and alternate-picture modes come from GameState and
 * have to be set before the entries are built or the key is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "engine/GameState.h"
#include "engine/hiddenObject/HiddenObjectFindTheseDisplay.h"

using engine::GameState;
using engine::HiddenObjectDisplayItem;
using engine::HiddenObjectFindTheseDisplay;

namespace {

// Holds one list on the stage without an owner, so its layout and drawing can be tested without
// playing a round.
class HiddenObjectFindListTest : public enginetest::PlayFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines after it already use the stage.
        PlayFixture::SetUp();
        list_ = HiddenObjectFindTheseDisplay::create(nullptr);
        stage_->addChild(list_);
        // Registers a 40 x 20 picture, whose size the fitting tests count on. Sources that are not
        // registered here stand for missing pictures.
        picture("images/scenes/0/Violin.png", 40, 20);
        picture("images/menu/checkMark.png", 10, 10);
    }
    // Builds the record as XML text and returns a node that stays valid as long as the fixture.
    // Values go into the text unescaped, so they must not contain quotes or other XML special
    // characters. Two calls with the same arguments give two separate nodes with equal content.
    pugi::xml_node record(const std::string& name, const std::string& source = "",
                          const std::string& extra = "") {
        std::string text = "<item name=\"" + name + "\" source=\"" + source + "\" " + extra + "/>";
        pugi::xml_document d;
        d.load_string(text.c_str());
        // The parsed document ends with this function and would take its nodes with it; the copy
        // belongs to the fixture's document.
        return records_.append_copy(d.first_child());
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) list_->addItem(record("Item" + std::to_string(i)));
    }
    // Replaces the settings and lays the list out with them. The reset makes nodes from an earlier
    // call invalid, so they must not be kept across calls.
    void settings(const std::string& attrs) {
        settings_.reset();
        std::string text = "<item type=\"gameElement\" id=\"itemList\" " + attrs + "/>";
        settings_.load_string(text.c_str());
        list_->receiveData(settings_.first_child());
    }
    // Follows the order of itemList, which a layout may have changed, and so not necessarily the
    // order in which the entries were added.
    std::vector<rt::Point> positions() const {
        std::vector<rt::Point> out;
        for (const auto& e : list_->itemList) out.push_back({e->x(), e->y()});
        return out;
    }

    std::shared_ptr<HiddenObjectFindTheseDisplay> list_;
    pugi::xml_document records_;
    pugi::xml_document settings_;
};

TEST_F(HiddenObjectFindListTest, GridCellsAreCentredAndCappedAtAThird) {
    // A cell is the width divided by the columns, but at most a third of the width, and the
    // columns are centred as a block. In the first row 300 / 2 = 150 is cut to 100, two columns
    // take 200, and the remaining 100 is split into 50 on either side. Four columns in 600 stay
    // below the cap at 150 each. Rows divide the height: 200 / 2 = 100.
    struct Case {
        const char* attrs;
        int entries;
        // Columns and rows that take precedence over those in the settings; left empty, the
        // settings decide.
        HiddenObjectFindTheseDisplay::Options options;
        std::vector<rt::Point> expected;
    } cases[] = {
        {"width=\"300\" height=\"200\" layoutStyle=\"grid\" hCount=\"2\" vCount=\"2\"",
         4,
         {},
         {{50, 0}, {150, 0}, {50, 100}, {150, 100}}},
        {"width=\"600\" height=\"90\" layoutStyle=\"grid\"",
         4,
         {},
         {{0, 0}, {200, 0}, {400, 0}, {0, 30}}},
        {"width=\"600\" height=\"200\" layoutStyle=\"grid\" hCount=\"4\" vCount=\"1\"",
         4,
         {},
         {{0, 0}, {150, 0}, {300, 0}, {450, 0}}},
        // A bonus round gives 3 across and 2 down: 5 entries are 3 + 2.
        {"width=\"600\" height=\"200\" layoutStyle=\"grid\" hCount=\"2\"",
         5,
         {3.0, 2.0},
         {{0, 0}, {200, 0}, {400, 0}, {0, 100}, {200, 100}}},
        // Counts and sizes that are no usable number: the defaults (3 by 3, 0).
        {"width=\"600\" height=\"90\" layoutStyle=\"grid\" hCount=\"abc\"",
         4,
         {},
         {{0, 0}, {200, 0}, {400, 0}, {0, 30}}},
        {"width=\"300\" height=\"300\" layoutStyle=\"grid\" hCount=\"2\" vCount=\"1e12\"",
         4,
         {},
         {{50, 0}, {150, 0}, {50, 100}, {150, 100}}},
        {"width=\"abc\" height=\"90\" layoutStyle=\"grid\" margin=\"NaN\"",
         2,
         {},
         {{0, 0}, {0, 0}}},
        // Beyond rows x columns nothing is laid out.
        {"width=\"600\" height=\"200\" layoutStyle=\"grid\" hCount=\"3\" vCount=\"2\"",
         7,
         {},
         {{0, 0}, {200, 0}, {400, 0}, {0, 100}, {200, 100}, {400, 100}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        // The same list serves all cases, so entries of the case before have to go first.
        list_->clearItems();
        fill(c.entries);
        settings(c.attrs);
        // The settings have already caused one layout without options. This second one applies the
        // options of the case, and repeating a layout must not shift the entries.
        list_->renderDisplay(c.options);
        auto got = positions();
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.expected[i].x) << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.expected[i].y) << i;
        }
    }
    // The position cannot show this, as an entry left out sits at 0, 0 just like the first cell. A
    // text field without a parent can. The list still holds the seven entries of the last case.
    EXPECT_EQ(list_->itemList[6]->textField()->parent(), nullptr) << "the 7th was not laid out";
    EXPECT_EQ(list_->itemList[5]->textField()->parent(), list_->itemList[5]->baseLayer().get());
}

TEST_F(HiddenObjectFindListTest, OneColumnPutsTheWidestNameOnTopInAStableOrder) {
    // The widest name is added second, so it can only come first by sorting.
    for (const char* n : {"Ab", "Accordion Case", "Bell", "Cd", "Drum"}) list_->addItem(record(n));
    settings("width=\"600\" height=\"250\" font=\"Arial\" fontSize=\"20\"");
    std::vector<std::string> order;
    for (const auto& e : list_->itemList) order.push_back(e->correctWord);
    EXPECT_EQ(order.front(), "Accordion Case");
    // "Ab" and "Cd" may measure alike: equal widths keep the order they came in.
    auto ab = std::find(order.begin(), order.end(), "Ab") - order.begin();
    auto cd = std::find(order.begin(), order.end(), "Cd") - order.begin();
    // Text widths depend on the font at hand, so the order of the two is checked only if they do
    // measure alike.
    if (list_->itemList[std::size_t(ab)]->myTextWidth ==
        list_->itemList[std::size_t(cd)]->myTextWidth) {
        EXPECT_LT(ab, cd);
    }
    for (std::size_t i = 1; i < list_->itemList.size(); ++i)
        EXPECT_GE(list_->itemList[i - 1]->myTextWidth, list_->itemList[i]->myTextWidth);
    auto pos = positions();
    for (std::size_t i = 0; i < pos.size(); ++i) {
        EXPECT_EQ(pos[i].x, 0);
        // Five entries share a height of 250, which gives rows 50 apart.
        EXPECT_DOUBLE_EQ(pos[i].y, 50.0 * double(i));
    }
    EXPECT_EQ(list_->itemStyle, "text");
}

// In challenge mode the first letter is hidden until the item is found; then the full name appears
// with a line through it.
TEST_F(HiddenObjectFindListTest, ChallengeNamesAndTheStrikeLine) {
    GameState::setVar("challengeMode", "true");
    struct Case {
        const char* align;
        double height;  // of the strike line
    } cases[] = {{"right", 1}, {"center", 2}, {"left", 2}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        list_->clearItems();
        list_->addItem(record("Violin", "images/scenes/0/Violin.png"));
        settings(
            std::string("width=\"300\" height=\"40\" font=\"Arial\" fontSize=\"20\" align=\"") +
            c.align + "\"");
        auto& e = list_->itemList[0];
        EXPECT_EQ(e->textField()->text(), "_iolin");
        EXPECT_TRUE(e->baseLayer()->graphics().empty()) << "text entries have no back";
        // This is a new node with the same content as the one added, so entries are matched by
        // what the record says and not by node identity.
        list_->itemFound(record("Violin", "images/scenes/0/Violin.png"));
        EXPECT_EQ(e->textField()->text(), "Violin");
        rt::Rectangle line = e->overlay()->graphics().bounds();
        // The line is placed from measured sizes. For a field 300 wide with text 60 wide, right
        // alignment gives a line from 236 that is 62 wide, centre one from 120 that is 60 wide,
        // and left one from 0 that is 64 wide.
        double w = e->textField()->fieldWidth(), h = e->textField()->fieldHeight();
        double t = e->textField()->textWidth();
        EXPECT_DOUBLE_EQ(line.height, c.height);
        EXPECT_DOUBLE_EQ(line.y, h / 2 - 1);
        if (std::string(c.align) == "right") {
            EXPECT_DOUBLE_EQ(line.x, w - t - 4);
            EXPECT_DOUBLE_EQ(line.width, t + 2);
        } else if (std::string(c.align) == "center") {
            EXPECT_DOUBLE_EQ(line.x, (w - t) / 2);
            EXPECT_DOUBLE_EQ(line.width, t);
        } else {
            EXPECT_DOUBLE_EQ(line.x, 0);
            EXPECT_DOUBLE_EQ(line.width, t + 4);
        }
    }
    list_->addItem(record("Bell"));
    // The name is the same but the source differs, which is enough to make it another item.
    list_->itemFound(record("Violin", "images/scenes/0/Other.png"));
    EXPECT_EQ(list_->itemList[1]->textField()->text(), "_ell") << "records differ: no mark";
}

// The alternate picture wins over the scrambled one, and both over the plain source. Each needs
// its mode switched on and its attributes in the record: without them, or with multiLocation set
// to false, the source is used even though the mode is on.
TEST_F(HiddenObjectFindListTest, PictureKeyPrecedence) {
    const std::string all =
        "multiLocation=\"true\" original=\"orig.png\" customDisplay=\"true\" "
        "displayBitmap=\"alt.png\"";
    struct Case {
        const char* scramble;
        const char* alternate;
        std::string extra;
        const char* key;
    } cases[] = {
        {"false", "false", all, "src.png"},
        {"true", "false", all, "orig.png"},
        {"false", "true", all, "alt.png"},
        {"true", "true", all, "alt.png"},
        {"true", "true", "", "src.png"},
        {"true", "false", "multiLocation=\"false\" original=\"orig.png\"", "src.png"},
    };
    for (const auto& c : cases) {
        GameState::setVar("scrambleMode", c.scramble);
        GameState::setVar("showAlternateDisplayItems", c.alternate);
        EXPECT_EQ(HiddenObjectDisplayItem::pictureKey(record("X", "src.png", c.extra)), c.key)
            << c.scramble << c.alternate << c.extra;
    }
}

// The 200 x 100 cell loses the margin of 10 in both directions, which leaves 190 x 90, and the
// entry moves in by half the margin, 5.
TEST_F(HiddenObjectFindListTest, PictureAndShapeEntriesFitTheirInnerBox) {
    list_->addItem(record("Violin", "images/scenes/0/Violin.png"));
    list_->addItem(record("Lost", "images/scenes/0/Lost.png"));
    struct Case {
        const char* attrs;
        bool back;
        bool silhouette;
    } cases[] = {
        {"itemStyle=\"picture\" margin=\"10\"", true, false},
        {"itemStyle=\"shape\" drawBack=\"false\"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        settings(
            std::string(
                "width=\"600\" height=\"100\" layoutStyle=\"grid\" hCount=\"3\" vCount=\"1\" ") +
            c.attrs);
        auto& e = list_->itemList[0];
        // The second case gives no margin of its own, so its box has the same size as in the
        // first.
        EXPECT_EQ(list_->margin, 10) << "kept from the last layout that had one";
        EXPECT_DOUBLE_EQ(e->baseLayer()->x(), 5);
        ASSERT_TRUE(e->picture());
        ASSERT_TRUE(e->picture()->bitmapData());
        EXPECT_EQ(e->picture()->bitmapData()->width(), 190);
        EXPECT_EQ(e->picture()->bitmapData()->height(), 90);
        // 40 x 20 in a 190 x 90 box: doubled at most, 80 x 40 centred, not
        // blown up to 180 x 90.
        EXPECT_EQ(e->picture()->bitmapData()->getPixel32(53, 45) >> 24, 0u);
        EXPECT_EQ(e->picture()->bitmapData()->getPixel32(57, 27) >> 24, 255u);
        EXPECT_EQ(e->picture()->bitmapData()->getPixel32(133, 63) >> 24, 255u);
        EXPECT_EQ(e->picture()->bitmapData()->getPixel32(137, 45) >> 24, 0u);
        EXPECT_EQ(!e->baseLayer()->graphics().empty(), c.back);
        if (c.back) {
            EXPECT_EQ(e->baseLayer()->graphics().bounds(), rt::Rectangle(0, 0, 190, 90));
        }
        // A silhouette is the same picture with its colour multiplied away and one filter added.
        EXPECT_EQ(e->picture()->colorTransform().redMultiplier == 0, c.silhouette);
        EXPECT_EQ(e->picture()->filters().size(), c.silhouette ? 1u : 0u);
        ASSERT_TRUE(e->checkMark());
        EXPECT_FALSE(e->checkMark()->visible());

        auto& lost = list_->itemList[1];
        EXPECT_FALSE(lost->picture()->bitmapData()) << "a missing picture is an empty entry";
    }
    // A found picture fades to 0.2 and its check mark, hidden until now, appears.
    list_->itemFound(list_->itemList[0]->myData);
    EXPECT_DOUBLE_EQ(list_->itemList[0]->picture()->alpha(), 0.2);
    EXPECT_TRUE(list_->itemList[0]->checkMark()->visible());
    list_->itemFound(list_->itemList[1]->myData);  // empty entry: no crash
}

TEST_F(HiddenObjectFindListTest, ListPicturesShrinkToTheirBoxButGrowAtMostTwofold) {
    struct Case {
        // The scale is the smaller of 190 / w and 90 / h, but at most 2. For 300 x 150 that is
        // 0.6, giving 180 x 90; for 60 x 30 it would be 3 and is held at 2, giving 120 x 60; 50 x
        // 200 gets 0.45 and a width of 22.5, which the tolerance of 1 allows for.
        int w, h, shownW, shownH;
    } cases[] = {{300, 150, 180, 90}, {40, 20, 80, 40},  {190, 90, 190, 90},
                 {50, 200, 22, 90},   {60, 30, 120, 60}, {95, 45, 190, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        auto source = rt::BitmapData::create(c.w, c.h, true, 0xFF000000);
        auto shown = HiddenObjectDisplayItem::fitCentered(*source, 190, 90, 2);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->width(), 190);
        EXPECT_EQ(shown->height(), 90);
        // The bitmap has the size of the box whatever the scale, so the drawn area has to be
        // measured from its opaque pixels.
        rt::Rectangle used = shown->opaqueBounds();
        EXPECT_NEAR(used.width, c.shownW, 1);
        EXPECT_NEAR(used.height, c.shownH, 1);
    }
}

TEST_F(HiddenObjectFindListTest, ChallengePicturesAreTurnedCroppedAndFitted) {
    GameState::setVar("challengeMode", "true");
    // The random value is a share of a full turn: 0.125 x 360 = 45. It is set before the entry is
    // built and laid out, so that the picture's turn uses it.
    rt::Random::play().script({0.125});  // 45 degrees
    list_->addItem(record("Violin", "images/scenes/0/Violin.png"));
    settings(
        "width=\"300\" height=\"100\" layoutStyle=\"grid\" hCount=\"3\" vCount=\"1\" "
        "itemStyle=\"picture\"");
    auto bmp = list_->itemList[0]->picture()->bitmapData();
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 100);
    EXPECT_EQ(bmp->height(), 100);
    // Turned by 45 degrees the corners of the fitted square are empty.
    EXPECT_EQ(bmp->getPixel32(2, 2) >> 24, 0u);
    EXPECT_EQ(bmp->getPixel32(50, 50) >> 24, 255u);

    // A fully transparent picture leaves nothing to crop to, and the result is null rather than a
    // bitmap without size.
    auto turned =
        HiddenObjectDisplayItem::turnAndCrop(*rt::BitmapData::create(10, 10, true, 0x00000000), 30);
    EXPECT_FALSE(turned) << "nothing visible: an empty crop";
    // A quarter turn swaps the sides, 8 x 4 to 4 x 8. One pixel of tolerance covers rounding at
    // the turned edges.
    auto half =
        HiddenObjectDisplayItem::turnAndCrop(*rt::BitmapData::create(8, 4, true, 0xFF000000), 90);
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->width(), 4, 1);
    EXPECT_NEAR(half->height(), 8, 1);
}

// The text lies in a layer of its own beside the entries, so dimming the entries leaves it at full
// strength.
TEST_F(HiddenObjectFindListTest, ContinueTextDimsTheListUntilTheNextLayout) {
    fill(3);
    settings("width=\"600\" height=\"200\"");
    list_->showContinue();
    ASSERT_TRUE(list_->continuebox);
    EXPECT_EQ(list_->continuebox->text, "Tap to continue");
    EXPECT_EQ(list_->continuebox->effects, engine::SceneTextEffect::FADE);
    // In numbers: 300 - 150 - 25 = 125 across and 100 - 20 + 10 - 25 = 65 down.
    EXPECT_DOUBLE_EQ(list_->continuebox->x(), 600.0 / 2 - 150 - 25);
    EXPECT_DOUBLE_EQ(list_->continuebox->y(), 200.0 / 2 - 20 + 10 - 25);
    EXPECT_DOUBLE_EQ(list_->entriesLayer()->alpha(), 0.3);
    // Holding on to the layer keeps it alive after the list drops it, so its missing parent can be
    // checked below.
    auto holder = list_->continueLayer();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->parent(), list_.get());
    // The last child is drawn on top, which puts the text above the entries.
    EXPECT_EQ(list_->getChildIndex(holder), list_->numChildren() - 1);

    rt::MouseEvent tap(rt::EventType::CLICK, true);
    list_->dispatchEvent(tap);  // no owner waiting: nothing happens

    list_->renderDisplay();
    EXPECT_DOUBLE_EQ(list_->entriesLayer()->alpha(), 1);
    EXPECT_FALSE(list_->continuebox);
    EXPECT_FALSE(holder->parent()) << "the container goes with the text";
    // The layer of the entries is all that remains, so repeated calls do not pile up old
    // containers.
    EXPECT_EQ(list_->numChildren(), 1);
}

}  // namespace
