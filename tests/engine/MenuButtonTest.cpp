// Buttons, state buttons, indicators, text inputs and game elements.
#include "MenuFixture.h"
#include "engine/menu/CustomButton.h"
#include "engine/menu/CustomButtonWithStates.h"
#include "engine/menu/CustomStateButton.h"
#include "engine/menu/CustomTextInput.h"
#include "engine/menu/GameElementItem.h"
#include "runtime/render/DropShadowFilter.h"

using engine::CustomButton;
using engine::CustomStateButton;
using engine::GameState;
using enginetest::MenuFixture;

namespace {

using Log = std::vector<std::string>;

class MenuButtonTest : public MenuFixture {
protected:
    void SetUp() override { MenuFixture::SetUp(); }
    // The names the tests here expect in log_. An action outside the watched names leaves no
    // entry, so an empty log proves something just for these.
    void watchAll() { watch({"mouseOverSound", "buttonClickSound", "a", "b", "c", "s"}); }
};

TEST_F(MenuButtonTest, ClickOrderSoundsAndInactiveButtons) {
    struct Case {
        const char* attrs;
        const char* var;  // enableVar's value
        Log expected;
    };
    // The rows fix the order: click sound, the parts of action from left to right, then action2.
    // An inactive button still plays the sound but runs neither action. In the fourth row the
    // state matching m = "x" replaces action a with b, while action2 stays the item's own c and
    // the state's s is ignored. That row closes its item early to nest the state and opens a
    // static item, which the shared "/></menu>" then closes.
    const Case cases[] = {
        {R"(action="a,1;b" action2="c")", "true", {"buttonClickSound", "a,1", "b", "c"}},
        {R"(action="a" disableSound="true")", "true", {"a"}},
        {R"(action="a" action2="c")", "false", {"buttonClickSound"}},
        {R"(action="a" varName="m" action2="c"><state varValue="x" action="b" action2="s"/></item><item type="static")",
         "true",
         {"buttonClickSound", "b", "c"}},
        {R"(action="unknownThing")", "true", {"buttonClickSound"}},
    };
    for (const auto& c : cases) {
        load(std::string("<menu id=\"root\"><item type=\"button\" enableVar=\"en\" ") + c.attrs +
             "/></menu>");
        watchAll();
        // Both variables are set before the menu is rendered, because no frame runs before the
        // click that could pick up a later change.
        GameState::setVar("en", c.var);
        GameState::setVar("m", "x");
        manager().renderMenu("root");
        item<CustomButton>(0)->buttonClick();
        EXPECT_EQ(log_, c.expected) << c.attrs;
        // The fixture lives through all the rows, so the log and the manager are cleared for the
        // next document.
        log_.clear();
        manager_.reset();
    }
}

TEST_F(MenuButtonTest, PointerOverOutAndReleaseOnTheStage) {
    auto button = show<CustomButton>(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a"
             alpha="0.8"><rollover alpha="1/2"/></item>)");
    watchAll();
    stage_->pointer(rt::Stage::Pointer::Move, 125, 125);
    EXPECT_TRUE(button->mouseIsOver());
    // The rollover value is evaluated as an expression: "1/2" becomes 0.5 and replaces the 0.8
    // until the pointer leaves.
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    EXPECT_EQ(log_, (Log{"mouseOverSound"}));
    // A press that begins outside and ends over the button fires it.
    stage_->pointer(rt::Stage::Pointer::Move, 10, 10);
    EXPECT_FALSE(button->mouseIsOver());
    EXPECT_DOUBLE_EQ(button->alpha(), 0.8);
    stage_->pointer(rt::Stage::Pointer::Down, 10, 10);
    stage_->pointer(rt::Stage::Pointer::Move, 120, 120);
    stage_->pointer(rt::Stage::Pointer::Up, 120, 120);
    // The second mouseOverSound comes from entering again with the pointer held down. The release
    // then adds the click sound and the action, although the press was made at (10, 10), outside
    // the box.
    EXPECT_EQ(log_, (Log{"mouseOverSound", "mouseOverSound", "buttonClickSound", "a"}));
    EXPECT_TRUE(button->buttonMode());
    EXPECT_FALSE(button->tabChildren());
}

TEST_F(MenuButtonTest, InactiveButtonShowsNoHoverAndAnswersNoEmulatedClick) {
    auto button = show<CustomButton>(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a" enableVar="en"/>)");
    watchAll();
    GameState::setVar("en", "false");
    // The button takes over enableVar in a frame, so without this run it would still count as
    // active.
    rt::Loop::instance().runFrames(1);
    // Called directly, without the stage. The over flag is set even on an inactive button; what is
    // left out is the sound.
    button->buttonOver();
    EXPECT_TRUE(button->mouseIsOver());
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(button->registerClick(125, 125));
    EXPECT_TRUE(log_.empty());
    GameState::setVar("en", "true");
    rt::Loop::instance().runFrames(1);
    // The left edge is x = 100, and a point exactly on it is refused; (125, 125) lies inside and
    // is accepted.
    EXPECT_FALSE(button->registerClick(100, 125));  // the box is open
    EXPECT_TRUE(button->registerClick(125, 125));
    EXPECT_EQ(log_, (Log{"buttonClickSound", "a"}));
    // This hides the entry in the menu's list, not the button itself, and that is enough for the
    // button to refuse the click.
    manager().currentMenu()->menuList()[0]->setVisible(false);
    EXPECT_FALSE(button->registerClick(125, 125));
}

TEST_F(MenuButtonTest, HoverColourAndFilterRolloverOnTextButtons) {
    auto button = show<CustomButton>(
        R"(<item type="button" medium="text" text="Go" color="16777215" rollover="0xFFFF66" width="300" height="60">
             <filter type="dropShadow" strength="5"><rollover strength="9"/></filter></item>)");
    // Reads the filter list anew on each call, so it sees the present strength even if hovering
    // replaces the filter object. The first filter must be a drop shadow, or the cast yields null.
    auto strength = [&] {
        return std::dynamic_pointer_cast<rt::DropShadowFilter>(button->filters()[0])->strength;
    };
    // The document gives the colour in decimal and the rollover in hexadecimal: 16777215 is
    // 0xFFFFFF.
    EXPECT_EQ(*button->textField()->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(strength(), 5);
    button->buttonOver();
    EXPECT_EQ(*button->textField()->getTextFormat().color, 0xFFFF66u);
    // The default format is checked besides the one on the present text, so a hover that changed
    // just one of the two would fail.
    EXPECT_EQ(*button->textField()->defaultTextFormat().color, 0xFFFF66u);
    EXPECT_EQ(strength(), 9);
    button->buttonOut();
    EXPECT_EQ(*button->textField()->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(strength(), 5);
}

TEST_F(MenuButtonTest, OverSourceSwapsThePicture) {
    bitmaps_["up.png"] = picture(10, 10);
    bitmaps_["over.png"] = picture(10, 10);
    auto button = show<CustomButton>(
        R"(<item type="button" medium="bitmap" id="up.png" overSource="over.png"/>
           <item type="button" medium="bitmap" id="up.png" overSource="missing.png"/>)");
    button->buttonOver();
    EXPECT_EQ(button->bitmapSprite()->bitmapData(), bitmaps_["over.png"]);
    button->buttonOut();
    EXPECT_EQ(button->bitmapSprite()->bitmapData(), bitmaps_["up.png"]);
    auto other = item<CustomButton>(1);
    other->buttonOver();
    // No picture is registered as missing.png, so the hovered button holds no bitmap at all
    // instead of keeping up.png. Leaving it brings the normal picture back.
    EXPECT_EQ(other->bitmapSprite()->bitmapData(), nullptr);
    other->buttonOut();
    EXPECT_EQ(other->bitmapSprite()->bitmapData(), bitmaps_["up.png"]);
}

TEST_F(MenuButtonTest, StateButtonTextAndToggle) {
    struct Case {
        rt::Value start;
        const char* shownBefore;
        const char* stored;
        const char* shownAfter;
    };
    // The texts "true" and "1", the boolean true and the number 1 show as on; "false", "yes" and
    // an unset variable show as off. The click stores the opposite of what is shown, so a start of
    // 1 shows "On", stores "false" and then shows "Off".
    const Case cases[] = {
        {rt::Value("true"), "On", "false", "Off"},
        {rt::Value(true), "On", "false", "Off"},  // shown on, so switched off
        {rt::Value(1), "On", "false", "Off"},
        {rt::Value("1"), "On", "false", "Off"},
        {rt::Value("false"), "Off", "true", "On"},
        {rt::Value(), "Off", "true", "On"},
        {rt::Value("yes"), "Off", "true", "On"},
    };
    for (const auto& c : cases) {
        load(
            R"(<menu id="root"><item type="stateButton" medium="text" varName="v" trueStateText="On"
            falseStateText="Off" action="toggleVar" enableVar="en" width="300" height="60"/></menu>)");
        watchAll();
        // Watched so that the log can show that the button flips its variable itself: toggleVar
        // must not appear there.
        watch({"toggleVar"});
        GameState::setVar("en", "false");  // an inactive state button still reacts
        if (!c.start.isNone()) GameState::setVar("v", c.start);
        manager().renderMenu("root");
        auto button = item<CustomStateButton>(0);
        SCOPED_TRACE("start " + c.start.toText());
        EXPECT_EQ(button->textField()->text(), c.shownBefore);
        button->buttonClick();
        // The new value is stored as text even when the start was a boolean or a number.
        EXPECT_EQ(GameState::getVar("v"), rt::Value(c.stored));
        // No frame has run since the click, so the click itself has to refresh the text.
        EXPECT_EQ(button->textField()->text(), c.shownAfter);
        EXPECT_EQ(log_, (Log{"buttonClickSound"}));  // nothing on the bus but the sound
        log_.clear();
        manager_.reset();
    }
}

TEST_F(MenuButtonTest, StateButtonWithAnotherActionRunsItAndNoActionTwo) {
    auto button = show<CustomStateButton>(
        R"(<item type="stateButton" medium="text" varName="soundsOn" trueStateText="Sounds: On"
            falseStateText="Sounds: Off" action="toggleVar,other;s" action2="c" disableSound="true"
            width="300" height="60"/>)");
    watchAll();
    GameState::setVar("other", "false");
    // One click flips the button's own soundsOn, flips the variable named after toggleVar and runs
    // the s that follows. The log holds s alone, because disableSound removes the click sound and
    // action2 is not run.
    button->buttonClick();
    // soundsOn was never set, which counts as off, so the first click turns it on.
    EXPECT_EQ(GameState::getText("soundsOn"), "true");
    EXPECT_EQ(GameState::getText("other"), "true");
    EXPECT_EQ(log_, (Log{"s"}));
    // The text follows its variable every frame.
    GameState::setVar("soundsOn", "false");
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(button->textField()->text(), "Sounds: Off");
}

TEST_F(MenuButtonTest, ButtonWithStatesRefreshesItsLookWhenItsVariableChanges) {
    auto button = show<engine::CustomButtonWithStates>(
        R"(<item type="stateButton2" medium="text" varName="v" text="A" color="0x111111" alpha="1"
             width="300" height="60" action="a" action2="c">
             <state varValue="b" color="0x222222" alpha="0.5" action="b" text="B"/></item>)");
    watchAll();
    EXPECT_EQ(button->myVarValue(), std::nullopt);
    GameState::setVar("v", "a");
    // The value "a" matches no state, so the button records the value and has no state to apply.
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(button->myVarValue(), std::optional<std::string>("a"));
    GameState::setVar("v", "b");
    // This first frame after the change applies the state's colour and alpha; its text needs one
    // more frame, hence the second run below.
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(*button->textField()->getTextFormat().color, 0x222222u);  // at once
    EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
    EXPECT_EQ(button->textField()->text(), "A");  // the state's text from the next frame
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(button->textField()->text(), "B");
    button->buttonClick();
    // The state's b takes the place of the item's a, while the item's action2 still follows.
    EXPECT_EQ(log_, (Log{"buttonClickSound", "b", "c"}));
}

TEST_F(MenuButtonTest, IndicatorsFollowOrKeepTheirText) {
    load(R"(<menu id="root">
        <item type="indicator" medium="text" text="{score}" width="300" height="60"/>
        <item type="indicator" medium="text" text="{score}" updateOnlyOnce="true" width="300" height="60"/>
        </menu>)");
    // Set before rendering, so both indicators start from 10. The later 25 reaches just the one
    // without updateOnlyOnce.
    GameState::setVar("score", 10);
    manager().renderMenu("root");
    GameState::setVar("score", 25);
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(item(0)->textField()->text(), "25");
    EXPECT_EQ(item(1)->textField()->text(), "10");
}

TEST_F(MenuButtonTest, TextInputKeepsItsVariableAndAnswersUpdates) {
    load(R"(<menu id="root">
        <item type="textInput" medium="text" text="" editVar="userEmail" width="300" height="40"/>
        <item type="textInput" medium="text" editVar="userName" width="300" height="40"/>
        <item type="textInput" editVar="nothing"/></menu><menu id="next"/>)");
    manager().renderMenu("root");
    // An empty text attribute writes an empty string to the variable, while a missing one writes
    // "default text". The third item has no medium, and its variable stays unset.
    EXPECT_EQ(GameState::getVar("userEmail"), rt::Value(""));
    EXPECT_EQ(GameState::getText("userName"), "default text");
    EXPECT_FALSE(GameState::isSet("nothing"));
    auto field = item(0)->textField();
    EXPECT_EQ(field->type(), rt::TextFieldType::INPUT);
    EXPECT_FALSE(field->multiline());
    // The typed text goes to the focused field, so the focus has to be set first.
    stage_->setFocus(field);
    stage_->textInput("me@example.org");
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(GameState::getText("userEmail"), "me@example.org");
    GameState::setVar("userEmail", "Thank You!");
    GameState::setVar("userName", "Thank You!");
    // No frame runs between writing the variables and this call, so the new field texts come from
    // the action and not from a frame update. One call reaches both inputs.
    engine::ActionManager::doAction("updateToVariable");
    EXPECT_EQ(field->text(), "Thank You!");
    EXPECT_EQ(item(1)->textField()->text(), "Thank You!");
    manager().renderMenu("next");
    EXPECT_FALSE(engine::ActionManager::hasHandler("updateToVariable"));
    // Typing after the menu has changed must not reach the variable, even though the test still
    // holds the old field.
    stage_->textInput("more");
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(GameState::getText("userEmail"), "Thank You!");
}

TEST_F(MenuButtonTest, GameElementMovesBetweenScreensAndIsNeverDestroyed) {
    auto element = std::make_shared<rt::Sprite>();
    // Registered under the id that the items below ask for. Nothing is registered as itemList, so
    // that item stays without a child.
    elements_["hiddenObject"] = element;
    load(R"(<menu id="play">
        <item type="gameElement" id="hiddenObject" name="first"/>
        <item type="gameElement" id="itemList"/></menu>
        <menu id="play2"><item type="gameElement" id="hiddenObject" name="second"/></menu>
        <menu id="other"/>)");
    watch({"gameElementAddedToStage"});
    manager().renderMenu("play");
    // Holding this item keeps it alive after its menu is gone, so the test can check that it gave
    // up the element.
    auto first = item<engine::GameElementItem>(0);
    EXPECT_EQ(element->parent(), first.get());
    EXPECT_EQ(item<engine::GameElementItem>(1)->numChildren(), 0);
    // The element receives its item's data before the action announces it.
    EXPECT_EQ(log_, (Log{"receiveData hiddenObject", "gameElementAddedToStage"}));
    manager().renderMenu("play2");
    // item(0) now means the item of play2, so the same sprite has moved to a new parent.
    EXPECT_EQ(element->parent(), item(0).get());
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(received_, (Log{"hiddenObject:first", "hiddenObject:second"}));
    // A screen without it lets it go; the next screen with it takes it again.
    manager().renderMenu("other");
    // Released, not destroyed: the element has no parent, but the test and elements_ still own it.
    EXPECT_EQ(element->parent(), nullptr);
    manager().renderMenu("play");
    EXPECT_EQ(element->parent(), item(0).get());
}

}  // namespace
