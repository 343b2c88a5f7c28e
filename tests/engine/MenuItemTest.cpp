// The item base: the loose comparison, the visibility and enable rules,
// states, the text pipeline, filters and the animations.
#include <cmath>
#include <limits>

#include "MenuFixture.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/render/DropShadowFilter.h"
#include "runtime/text/TextField.h"

using engine::GameState;
using engine::MenuItemBase;
using enginetest::MenuFixture;

namespace {

// NaN is equal to nothing, itself included, so the rows with it below expect false even against
// the text "NaN" and against NaN as the number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pins both forms of looseEquals, the one against a text and the one against a number. The tables
// fix how each kind of value is converted before it is compared.
TEST(MenuLooseComparison, MatchesTextsNumbersAndFlags) {
    struct Case {
        rt::Value v;
        const char* text;
        bool expected;
    };
    // Two texts are compared character by character, so "1" and "1.0" differ. A number or a flag
    // is compared as a number with the text converted: 16 matches "0x10", 0 matches blank text,
    // and true counts as 1, which matches "1.0" but not "true", since that word is no number. A
    // value of none matches no text, not even an empty one.
    const Case textCases[] = {
        {rt::Value("true"), "true", true},
        {rt::Value("true"), "1", false},
        {rt::Value("1"), "1", true},
        {rt::Value("1"), "1.0", false},  // texts compare as texts
        {rt::Value(""), "", true},
        {rt::Value("a"), "", false},
        {rt::Value(1), "1", true},
        {rt::Value(1), "1.0", true},
        {rt::Value(1.0), "true", false},
        {rt::Value(0), "", true},
        {rt::Value(0), " ", true},
        {rt::Value(16), "0x10", true},
        {rt::Value(kNaN), "NaN", false},
        {rt::Value(kNaN), "", false},
        {rt::Value(true), "true", false},
        {rt::Value(true), "1", true},
        {rt::Value(true), "1.0", true},
        {rt::Value(false), "", true},
        {rt::Value(false), "false", false},
        {rt::Value(), "true", false},
        {rt::Value(), "", false},
        {rt::Value(), "null", false},
    };
    // The message prints the pair, since all rows share one line and a failure would not tell
    // which row it was.
    for (const auto& c : textCases)
        EXPECT_EQ(MenuItemBase::looseEquals(c.v, c.text), c.expected)
            << "value " << c.v.toText() << " against text \"" << c.text << "\"";

    struct NumCase {
        rt::Value v;
        double n;
        bool expected;
    };
    // Against a number a text is converted first, so "" and " " equal 0 and "1.0" equals 1, while
    // "true" does not equal 1 though the flag true does. None is not taken for 0.
    const NumCase numberCases[] = {
        {rt::Value("1"), 1, true},      {rt::Value("1.0"), 1, true}, {rt::Value("0"), 0, true},
        {rt::Value(""), 0, true},       {rt::Value(" "), 0, true},   {rt::Value("true"), 1, false},
        {rt::Value("false"), 0, false}, {rt::Value(true), 1, true},  {rt::Value(false), 0, true},
        {rt::Value(1), 1, true},        {rt::Value(2.5), 1, false},  {rt::Value(kNaN), 0, false},
        {rt::Value(), 0, false},        {rt::Value(0), kNaN, false},
    };
    for (const auto& c : numberCases)
        EXPECT_EQ(MenuItemBase::looseEquals(c.v, c.n), c.expected)
            << "value " << c.v.toText() << " against number " << c.n;
}

class MenuItemBaseTest : public MenuFixture {};

// Items 0 and 1 carry visibleVar plain and negated, items 2 and 3 the same for enableVar, so one
// render of the document checks four rules against a single value.
TEST_F(MenuItemBaseTest, VisibleAndEnableVariablesWithAndWithoutNegation) {
    struct Case {
        rt::Value value;  // none: never written
        bool visible, visibleNegated;
    };
    // In the first eight rows the negated rule gives the opposite of the plain one. In the last
    // two the value reads neither as true nor as false, so no rule applies and both items stay
    // visible.
    const Case cases[] = {
        {rt::Value("false"), false, true}, {rt::Value(0), false, true},
        {rt::Value("0"), false, true},     {rt::Value(""), false, true},
        {rt::Value("true"), true, false},  {rt::Value(true), true, false},
        {rt::Value(1), true, false},       {rt::Value("1"), true, false},
        {rt::Value(), true, true},         {rt::Value("other"), true, true},
    };
    for (const auto& c : cases) {
        load(R"(<menu id="root">
            <item type="static" visibleVar="v"/><item type="static" visibleVar="!v"/>
            <item type="static" enableVar="v"/><item type="static" enableVar="!v"/></menu>)");
        // None stands for a variable that was never written, so it is skipped here rather than
        // stored as a value.
        if (!c.value.isNone()) GameState::setVar("v", c.value);
        manager().renderMenu("root");
        SCOPED_TRACE("value " + c.value.toText());
        EXPECT_EQ(item(0)->visible(), c.visible);
        EXPECT_EQ(item(1)->visible(), c.visibleNegated);
        // Only the texts "true" and "false" change whether an item is active.
        bool isText = c.value.isText() && (c.value.text() == "true" || c.value.text() == "false");
        // This is also true for values that are not texts, but the checks below use it only when
        // isText holds. With the text "false" item 2 is inactive and item 3 active; with the
        // number 0 both stay active, although the same 0 hides item 0.
        bool on = !isText || c.value.text() == "true";
        EXPECT_EQ(item(2)->active(), isText ? on : true);
        EXPECT_EQ(item(3)->active(), isText ? !on : true);
        manager_.reset();
    }
}

// Rules are applied in a fixed order, visibleOnHost, then hideOnHost, then visibleVar, and they
// are applied again on later frames without a new render.
TEST_F(MenuItemBaseTest, RulesFollowTheirVariablesEveryFrameAndHostsDecideInOrder) {
    load(R"(<menu id="root">
        <item type="static" visibleVar="v"/>
        <item type="static" visibleOnHost="a.com,b.com" hideOnHost="b.com"/>
        <item type="static" visibleOnHost="a.com" hideOnHost="c.com" visibleVar="w"/></menu>)");
    // This host is in both lists of item 1, which makes the order of the two host rules visible:
    // the first would show the item, the second hides it.
    GameState::setVar("host", "b.com");
    GameState::setVar("w", "false");
    manager().renderMenu("root");
    // The variable v has not been written yet, so the rule leaves the item visible.
    EXPECT_TRUE(item(0)->visible());
    EXPECT_FALSE(item(1)->visible());  // the later rule decides
    EXPECT_FALSE(item(2)->visible());  // the variable overrides both
    GameState::setVar("v", "false");
    GameState::setVar("host", "a.com");
    // One frame is enough for the running items to take up the new values; the screen is not
    // rendered again.
    rt::Loop::instance().runFrames(1);
    EXPECT_FALSE(item(0)->visible());
    // With a.com the item is in the list that shows it and no longer in the one that hides it.
    EXPECT_TRUE(item(1)->visible());
}

// A state that matches replaces just the attributes it carries. The item's own values and those of
// earlier matching states stay wherever a later state says nothing.
TEST_F(MenuItemBaseTest, LaterMatchingStatesOverrideEarlierOnesValueByValue) {
    load(R"(<menu id="root"><item type="static" varName="mode" action="a0" color="1" text="t0">
        <state varValue="x" action="a1" color="2"/>
        <state varValue="x" action="a2"/>
        <state varValue="true" text="flag"/>
        <state varName="other" varValue="1" text="one"/>
        </item></menu>)");
    // The value "x" matches the first two states. The third names no variable of its own, so it is
    // tested against the item's "mode" and does not match.
    GameState::setVar("mode", "x");
    // A flag rather than a text: it matches varValue="1" of the last state because true is
    // compared as the number 1.
    GameState::setVar("other", true);
    manager().renderMenu("root");
    auto it = item(0);
    // Both matching states give an action, and the later one wins over a1 and over the item's own
    // a0.
    EXPECT_EQ(it->myAction(), "a2");
    // The second matching state has no color, so the 2 of the first one remains.
    EXPECT_EQ(it->myColor(), "2");
    EXPECT_EQ(it->myText(), "one");  // true matches "1", never "true"
}

// The entries of menuList are wrappers, which take position, name, visible and mouseEnabled from
// the document. The item proper sits inside, reached with myItem(), and applies visibleVar to
// itself.
TEST_F(MenuItemBaseTest, WrapperPlacementVisibilityNameAndPointer) {
    load(R"(<menu id="root">
        <item type="static" x="{w}/2" y="10-2-3" visible="false" visibleVar="v" name="n1" mouseEnabled="false"/>
        <item type="Button" x="5"/></menu>)");
    GameState::setVar("w", 600);
    GameState::setVar("v", "true");
    manager().renderMenu("root");
    auto& list = manager().currentMenu()->menuList();
    ASSERT_EQ(list.size(), 2u);
    // The variable is put in before the sum is worked out: "{w}/2" becomes 600/2, which is 300.
    EXPECT_EQ(list[0]->x(), 300);
    // Subtraction groups from the right: 10-(2-3) is 11, where grouping from the left would give
    // 5. Menu documents with chained minus signs depend on this.
    EXPECT_EQ(list[0]->y(), 11);
    // The attribute visible="false" holds for the wrapper even though v is "true", so the item as
    // a whole stays hidden.
    EXPECT_FALSE(list[0]->visible());
    EXPECT_EQ(list[0]->name(), "n1");
    EXPECT_FALSE(list[0]->mouseEnabled());
    // Turning the pointer off on the wrapper covers its children too; otherwise the item inside
    // could still receive it.
    EXPECT_FALSE(list[0]->mouseChildren());
    // Placing the wrapper again would now give 100/2, that is 50.
    GameState::setVar("w", 100);
    rt::Loop::instance().runFrames(2);
    EXPECT_EQ(list[0]->x(), 300);           // placed once
    EXPECT_FALSE(list[0]->visible());       // the item's rules act inside the wrapper
    // "Button" is not "button", so no item is built. The wrapper still takes its place in the
    // list, which keeps the indexes of the items after it unchanged.
    EXPECT_EQ(list[1]->myItem(), nullptr);  // types match exactly
    EXPECT_EQ(list[1]->numChildren(), 0);
}

// An id, once given, is the one name tried: a missing picture is not replaced by the one in src.
// Without an id the name comes from the other attributes.
TEST_F(MenuItemBaseTest, BitmapLookupUsesIdAloneAndReportsAMissingPicture) {
    bitmaps_["pic1.png"] = picture(10, 10);
    bitmaps_["src.png"] = picture(20, 20);
    bitmaps_["source.png"] = picture(30, 30);
    load(R"(<menu id="root">
        <item type="static" medium="bitmap" id="pic{n}.png" scaleX="2"/>
        <item type="static" medium="bitmap" id="none.png" src="src.png" alpha="0.5"/>
        <item type="static" medium="bitmap" src="gone.png" source="source.png"/></menu>)");
    // Set after load(), which starts the variables, and before the render, which turns
    // "pic{n}.png" into "pic1.png".
    GameState::setVar("n", 1);
    // The capture has to exist before the render, because the missing picture is reported while
    // the items are built.
    rt::LogCapture capture;
    manager().renderMenu("root");
    ASSERT_TRUE(item(0)->bitmapSprite());
    EXPECT_EQ(item(0)->bitmapSprite()->bitmapData(), bitmaps_["pic1.png"]);
    EXPECT_EQ(item(0)->scaleX(), 2);
    EXPECT_FALSE(item(1)->bitmapSprite());
    EXPECT_EQ(item(1)->alpha(), 1);  // creation stopped before the alpha
    EXPECT_TRUE(capture.contains(MenuItemBase::BITMAP_NOT_FOUND));
    ASSERT_TRUE(item(2)->bitmapSprite());
    // This item has no id, and the picture of source is used although src names one that is not in
    // the table.
    EXPECT_EQ(item(2)->bitmapSprite()->bitmapData(), bitmaps_["source.png"]);
}

// Items the document gets wrong still build what they can, and each fault is
// told once, naming the document, the menu and the item.
TEST_F(MenuItemBaseTest, FaultyItemsAreReportedOnceWithWhereTheyStand) {
    bitmaps_["pic.png"] = picture(10, 10);
    load(R"(<menu id="root">
        <item type="Button" id="first"/>
        <item id="typeless"/>
        <item type="static" medium="picture" id="pic.png"/>
        <item type="button" medium="text" text="Go"/>
        <item type="static" medium="bitmap" id="images/{n}.png"/>
        <item type="static" x="left" y="{unset}+4"/>
        <item type="button" medium="text" text="Fine" x="1+2" y="" action="a"/>
        <item type="stateButton" medium="text" varName="v"><state varName="v" varValue="1" action="b"/></item>
        <item type="static"/></menu>)");
    // Makes the id of item 5 read "images/gone.png". The report shows both forms, the attribute as
    // written and the name that was looked up.
    GameState::setVar("n", "gone");
    rt::LogCapture log;
    manager().renderMenu("root");
    rt::Loop::instance().runFrames(3);
    // A second render and more frames give the same faults further chances to be reported, so a
    // report made per render or per frame would fail the counts below.
    manager().renderMenu("root");
    rt::Loop::instance().runFrames(3);
    // A report names the document, the menu, the item counted from 1, and those of its attributes
    // that help to find it. Item 6 has two faults and gets two lines.
    const char* told[] = {
        R"(test.xml: menu "root", item 1 type="Button" id="first": no item type of that name)",
        R"(test.xml: menu "root", item 2 id="typeless": no type)",
        R"(test.xml: menu "root", item 3 type="static" id="pic.png": no medium "picture")",
        R"(test.xml: menu "root", item 4 type="button" text="Go": a button without action)",
        R"(test.xml: menu "root", item 5 type="static" id="images/{n}.png": no picture "images/gone.png")",
        R"(test.xml: menu "root", item 6 type="static": x "left" is not a number)",
        R"(test.xml: menu "root", item 6 type="static": y "{unset}+4" is not a number)",
    };
    for (const char* line : told) EXPECT_EQ(log.count(line), 1) << line;
    // Counts the prefix the reports share, so it must equal the seven lines above. It also shows
    // that items 7 to 9 are no faults: an empty y, a stateButton whose action is in its state, and
    // a bare static item.
    EXPECT_EQ(log.count("test.xml: "), int(std::size(told))) << "nothing else, and nothing twice";
    EXPECT_TRUE(item(6)) << "the faulty ones do not stop the rest";
    // Index 6 is item 7 of the document, and its "1+2" is worked out to 3.
    EXPECT_EQ(manager().currentMenu()->menuList()[6]->x(), 3);
}

TEST_F(MenuItemBaseTest, BoxesAndClips) {
    clips_["spin"] = rt::MovieClip::create();
    load(R"(<menu id="root">
        <item type="static" medium="rect" width="40" height="20"/>
        <item type="static" medium="rectFilled" color="0xFF0000" width="40" height="20"/>
        <item type="static" medium="clip" id="spin"/>
        <item type="static"/></menu>)");
    manager().renderMenu("root");
    // Measured in the item's own space; drawing the outline must not make the box wider than the
    // 40 asked for.
    EXPECT_EQ(item(0)->getBounds(item(0).get()).width, 40);
    // The point lies inside the outline, away from its lines, and still counts as a hit on the
    // unfilled box.
    EXPECT_TRUE(item(0)->hitTestPoint(10, 10));
    EXPECT_EQ(item(2)->clipObject(), clips_["spin"]);
    // The library's clip itself goes into the item, not a copy, so it can have just one place at a
    // time and has to be given back, as the next test checks.
    EXPECT_EQ(clips_["spin"]->parent(), item(2).get());
    // Without a medium nothing is drawn, and that is no error.
    EXPECT_EQ(item(3)->numChildren(), 0);
}

TEST_F(MenuItemBaseTest, ClipFromTheLibraryIsDetachedOnDispose) {
    clips_["spin"] = rt::MovieClip::create();
    load(
        R"(<menu id="root"><item type="static" medium="clip" id="spin"/></menu><menu id="next"/>)");
    manager().renderMenu("root");
    // Holding the item keeps it alive past its screen, so the clip must be freed by the disposal
    // and not merely by the item's destruction.
    auto first = item(0);
    manager().renderMenu("next");
    EXPECT_EQ(clips_["spin"]->parent(), nullptr);
    // A higher count would mean that some display list still holds the clip.
    EXPECT_EQ(clips_["spin"].use_count(), 2);  // the table and the disposed item
}

TEST_F(MenuItemBaseTest, FiltersFromDropShadowsWithStateModifiersOnRebuild) {
    load(R"(<menu id="root"><item type="static">
        <filter type="dropShadow" color="{shadow}" blurX="3" quality="8" inner="true">
          <stateModifier varName="glow" varValue="on" distance="7"/>
        </filter>
        <filter type="glow"/>
        <filter type="dropShadow"/>
        </item><item type="static"/></menu><menu id="next"/>)");
    // The color attribute is "{shadow}", so this text is put in first and then read as a
    // hexadecimal number.
    GameState::setVar("shadow", "0x112233");
    manager().renderMenu("root");
    auto it = item(0);
    // Three filter entries give two filters: the one of type glow is left out and does not hold up
    // the drop shadow after it.
    ASSERT_EQ(it->filters().size(), 2u);
    auto f = std::dynamic_pointer_cast<rt::DropShadowFilter>(it->filters()[0]);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->color, 0x112233u);
    EXPECT_EQ(f->blurX, 3);
    // The document sets blurX alone, so blurY keeps its default of 5 instead of following the 3.
    EXPECT_EQ(f->blurY, 5);
    EXPECT_EQ(f->quality, 8);
    EXPECT_EQ(f->distance, 0);
    EXPECT_TRUE(f->inner);
    EXPECT_FALSE(f->knockout);
    EXPECT_FALSE(f->hideObject);
    // A drop shadow without attributes, which pins the defaults for strength, color and angle.
    auto d = std::dynamic_pointer_cast<rt::DropShadowFilter>(it->filters()[1]);
    EXPECT_EQ(d->strength, 2);
    EXPECT_EQ(d->color, 0u);
    EXPECT_EQ(d->angle, 45);
    // A modifier's variable alone changes nothing until the filters are rebuilt.
    GameState::setVar("glow", "on");
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::DropShadowFilter>(it->filters()[0])->distance, 0);
    engine::ActionManager::doAction("updateFilters");
    // The filter is fetched from the item again, since the f taken earlier need not be the object
    // in use after a rebuild.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::DropShadowFilter>(it->filters()[0])->distance, 7);
    EXPECT_TRUE(item(1)->filters().empty());
    // A disposed item answers no more.
    auto old = it;
    manager_->renderMenu("next");
    // If the disposed item still listened, the rebuild would drop the modifier and bring the
    // distance back from 7 to 0.
    GameState::setVar("glow", "off");
    engine::ActionManager::doAction("updateFilters");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::DropShadowFilter>(old->filters()[0])->distance, 7);
    // Neither item of the first screen may leave its handler behind once the screen is gone.
    EXPECT_FALSE(engine::ActionManager::hasHandler("updateFilters"));
}

// The frame counts rest on 30 frames a second: 15 frames are 500 ms. The pulse needs that long for
// each way between 1 and 0.2, so it is low at 0.5 s, full at 1 s and low again at 1.5 s.
TEST_F(MenuItemBaseTest, PulseFadeInAndAlphaByPointer) {
    load(R"(<menu id="root">
        <item type="static" animation="pulse"/>
        <item type="static" fadeInAfter="2"/>
        <item type="static" medium="rect" width="0" height="0"><interaction type="alphaMouse"/></item>
        </menu>)");
    manager().renderMenu("root");
    auto& loop = rt::Loop::instance();
    // The item is transparent right after the render, before a frame has run, so it does not flash
    // up ahead of its fade.
    EXPECT_DOUBLE_EQ(item(1)->alpha(), 0);
    loop.runFrames(15);  // 500 ms
    EXPECT_NEAR(item(0)->alpha(), 0.2, 0.02);
    EXPECT_DOUBLE_EQ(item(1)->alpha(), 0);
    loop.runFrames(15);
    EXPECT_NEAR(item(0)->alpha(), 1, 0.02);
    loop.runFrames(15);
    EXPECT_NEAR(item(0)->alpha(), 0.2, 0.02);  // and again
    loop.runFrames(45);                        // 3 s in: faded in
    EXPECT_NEAR(item(1)->alpha(), 1, 1e-9);

    struct Case {
        double distance, alpha;
    };
    // Full up to 33 px, gone from 84 px, and falling evenly between: at 50 px the alpha is
    // (84-50)/(84-33), which is 34/51 or 2/3.
    for (Case c : {Case{0, 1}, Case{33, 1}, Case{50, 2.0 / 3}, Case{84, 0}, Case{120, 0}}) {
        // The item is a box of no size at the origin, so the pointer's x is its distance from the
        // item.
        stage_->pointer(rt::Stage::Pointer::Move, c.distance, 0);
        loop.runFrames(1);
        EXPECT_NEAR(item(2)->alpha(), c.alpha, 1e-3) << "at " << c.distance << " px";
    }
}

// Text: the size at which a text fits its box.
class MenuTextTest : public MenuFixture {
protected:
    // Measures the text with a field of its own, so the expected sizes follow the font at hand
    // instead of heights written into the test. The field is 2000 wide like the items tested, so
    // "Play" stays on one line.
    static double heightAt(double size, const std::string& text) {
        auto field = rt::TextField::create();
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setSize(2000, 2000);
        rt::TextFormat f;
        f.font = "Trajan Pro";
        f.size = size;
        // The format goes in before the text, so that the text is laid out in it.
        field->setDefaultTextFormat(f);
        field->setText(text);
        return field->textHeight();
    }
    // Reads the size over the whole text. The item must have a text field, which holds for items
    // with medium="text".
    static double sizeOf(const MenuItemBase& item) {
        return *item.textField()->getTextFormat(0, item.textField()->length()).size;
    }
};

TEST_F(MenuTextTest, ShrinksToFitDownToTheFloor) {
    const double h44 = heightAt(44, "Play"), h45 = heightAt(45, "Play");
    // Rounded up to a whole pixel, the smallest whole box height that still holds the text at size
    // 44.
    const int fits44 = int(std::ceil(h44));
    // Size 45 must not fit that box as well, or the expected 44 would not be the largest size that
    // fits.
    ASSERT_GT(h45, fits44) << "the font gives no whole-pixel step between 44 and 45";
    struct Case {
        std::string height;
        std::string skipResize;
        double size;
    };
    // The font size starts at 60 in all rows; the height of the box and the switch decide how far
    // it comes down.
    const Case cases[] = {
        {std::to_string(fits44), "false", 44},
        {"1000", "false", 60},  // fits unchanged
        {"1", "false", 3},      // never below 3
        {"1", "true", 60},      // resizing off
    };
    for (const auto& c : cases) {
        load(
            "<menu id=\"root\"><item type=\"static\" medium=\"text\" text=\"Play\" font=\"Trajan "
            "Pro\" "
            "fontsize=\"60\" width=\"2000\" height=\"" +
            c.height + "\"/></menu>");
        GameState::setVar("skipTextResize", c.skipResize);
        manager().renderMenu("root");
        auto it = item(0);
        SCOPED_TRACE("height " + c.height + " skipTextResize " + c.skipResize);
        EXPECT_EQ(it->textField()->text(), "Play");
        EXPECT_EQ(sizeOf(*it), c.size);
        const double H = rt::parseNumber(c.height);
        // The text is centred in the box and then raised by one pixel: a text 70 high in a box of
        // 1000 would lie at 464. With a box of 1 the result is negative, and the text sticks out
        // evenly above and below.
        EXPECT_NEAR(it->textField()->y(), (H - it->textField()->textHeight()) / 2 - 1, 1e-9);
        manager_.reset();
    }
}

TEST_F(MenuTextTest, DefaultsSubstitutionAndNewlines) {
    load(R"(<menu id="root">
        <item type="static" medium="text" width="300" height="200"/>
        <item type="static" medium="text" text="{a}\nB" width="300" height="200" font="Arial" selectable="true"/>
        </menu>)");
    // The value holds a name in braces itself, so substitution has to go on into what it put in:
    // "{a}" becomes "A{b}" and then "A!".
    GameState::setVar("a", "A{b}");
    GameState::setVar("b", "!");
    manager().renderMenu("root");
    EXPECT_EQ(item(0)->textField()->text(), "default text");
    // Text that cannot be selected takes no pointer events from its item; the second item, with
    // selectable="true", lets its children have them.
    EXPECT_FALSE(item(0)->mouseChildren());
    EXPECT_FALSE(item(0)->textField()->selectable());
    EXPECT_EQ(item(1)->textField()->text(), "A!\nB");
    EXPECT_EQ(item(1)->textField()->numLines(), 2);
    EXPECT_FALSE(item(1)->textField()->embedFonts());
    EXPECT_TRUE(item(1)->mouseChildren());
    EXPECT_TRUE(item(1)->textField()->selectable());
    // Each backslash followed by n becomes a line break, even after another backslash, which stays
    // as it is. A lone backslash at the end is kept.
    EXPECT_EQ(MenuItemBase::fixXMLNewlines("a\\nb\\\\n\\"), "a\nb\\\n\\");
}

TEST_F(MenuTextTest, WithoutABoxTheTextGoesToTheFloor) {
    // With neither width nor height the shrinking finds no size that fits and stops at 3, although
    // the document asks for 12.
    auto it = show(R"(<item type="static" medium="text" text="Hello" fontsize="12"/>)");
    EXPECT_EQ(sizeOf(*it), 3);
}

}  // namespace
