// The keyboard mouse emulator: cursor moves and their bounds, hover by
// buttons and scene thumbnails, and Enter on the item under the cursor.
#include "MenuFixture.h"
#include "engine/core/MouseEmulator.h"
#include "engine/menu/CustomButton.h"
#include "engine/menu/HiddenObjectSceneSelectorItem.h"

using engine::CustomButton;
using engine::GameState;
using engine::MouseEmulator;
using enginetest::MenuFixture;

namespace {

using Log = std::vector<std::string>;
// Handed to load() as the configuration unless a test passes its own; the last test passes an
// empty text to get a screen whose items ignore the cursor.
constexpr const char* kEmulation = R"(<mouseEmulation enabled="true"/>)";

rt::KeyboardEvent key(int code) {
    rt::KeyboardEvent e(rt::EventType::KEY_DOWN);
    e.keyCode = code;
    return e;
}

// Tests set the cursor, run a frame so the items can notice it, send a key straight to the
// emulator, then read log_.
class MouseEmulatorTest : public MenuFixture {
protected:
    // A menu of the given items with emulation on, and the emulator made.
    void showWithEmulator(const std::string& items, const std::string& config = kEmulation) {
        // The second menu is empty, so switching to it takes the tested screen down without
        // putting another target under the cursor.
        load("<menu id=\"root\">" + items + "</menu><menu id=\"other\"/>", config);
        emulator_ = MouseEmulator::create();
        // log_ receives these actions in the order they are asked for, arguments included, as in
        // "setScene,0".
        watch({"a", "mouseOverSound", "buttonClickSound", "setScene"});
        // The manager's first screen is never taken down; show ours second.
        manager().renderMenu("other");
        manager().renderMenu("root");
    }
    // Null until showWithEmulator runs; tests that need no items make a local emulator instead.
    std::shared_ptr<MouseEmulator> emulator_;
};

// The expected numbers all fit one rule: move by the step, then shift each axis that lies beyond
// its limit one step back. Right from 590 gives 615, over 600, so back to 590. Up from (700, 10)
// gives y -15, back to 10, while x drops to 675 although the key never touched it.
TEST_F(MouseEmulatorTest, KeysMoveByTheStepAndStayInsideTheGame) {
    struct Case {
        const char* name;
        double x, y;
        int key;
        const char* step;  // mouseEmulatedMoveAmount, or none
        double ex, ey;
    };
    // Both limits are inclusive: 575 + 25 = 600 and 999 + 25 = 1024 stay. The pull is a single
    // step and not a clamp, so 2000 becomes 1975 and is still outside.
    const Case cases[] = {
        {"left at the origin", 0, 0, rt::Key::LEFT, nullptr, 0, 0},
        {"up at the origin", 0, 0, rt::Key::UP, nullptr, 0, 0},
        {"right near the edge is undone", 590, 10, rt::Key::RIGHT, nullptr, 590, 10},
        {"right onto the edge is allowed", 575, 10, rt::Key::RIGHT, nullptr, 600, 10},
        {"down onto the bottom edge", 10, 999, rt::Key::DOWN, nullptr, 10, 1024},
        {"outside is pulled one step back", 700, 10, rt::Key::UP, nullptr, 675, 10},
        {"a non-moving key still pulls back", -60, 2000, rt::Key::ENTER, nullptr, -35, 1975},
        {"the step follows the variable", 100, 100, rt::Key::RIGHT, "40", 140, 100},
        {"an empty variable means 25", 100, 100, rt::Key::DOWN, "", 100, 125},
        {"other keys do nothing", 100, 100, rt::Key::N, nullptr, 100, 100},
    };
    for (const auto& c : cases) {
        load("<menu id=\"root\"/>", kEmulation);
        // These sizes are the limits the table is worked out against; changing them means
        // recomputing the edge cases.
        GameState::setVar("nativeGameWidth", 600.0);
        GameState::setVar("nativeGameHeight", 1024.0);
        auto emulator = MouseEmulator::create();
        // A null step leaves the variable alone, whereas "" really writes an empty text, which is
        // a case of its own.
        if (c.step) GameState::setVar(MouseEmulator::MOVE_AMOUNT_VAR, c.step);
        // Placing the cursor applies no limits, which is what lets a case start at 700 or -60.
        emulator->setCursorPosition(c.x, c.y);
        emulator->keyDownHandler(key(c.key));
        EXPECT_DOUBLE_EQ(emulator->xPos(), c.ex) << c.name;
        EXPECT_DOUBLE_EQ(emulator->yPos(), c.ey) << c.name;
        EXPECT_EQ(emulator->mousePoint(), rt::Point(c.ex, c.ey)) << c.name;
    }
}

TEST_F(MouseEmulatorTest, SetCursorPositionActionAppliesNoBounds) {
    load("<menu id=\"root\"/>", kEmulation);
    auto emulator = MouseEmulator::create();
    EXPECT_EQ(MouseEmulator::REFERENCE(), emulator.get());
    // No frame is run before the check: the action moves the cursor at once, and x stays at 700.
    engine::ActionManager::doAction("setCursorPosition,700,10");
    EXPECT_EQ(emulator->mousePoint(), rt::Point(700, 10));
    // Withdrawn with the emulator: a later one reaches nobody.
    emulator.reset();
    engine::Context::reset();
    EXPECT_FALSE(engine::ActionManager::hasHandler(MouseEmulator::ACTION_SET_CURSOR_POSITION));
}

TEST_F(MouseEmulatorTest, ButtonHoversUnderTheCursorAndEnterClicksIt) {
    showWithEmulator(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a"/>)");
    // Holding the button here keeps it comparable with whatever the emulator's slot returns later.
    auto button = item<CustomButton>(0);
    // Enter with nothing under the cursor does nothing.
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_TRUE(log_.empty());

    engine::ActionManager::doAction("setCursorPosition,125,125");
    // Moving the cursor alone changes no hover; the button takes it, and the emulator's slot,
    // during a frame.
    rt::Loop::instance().runFrames(1);
    EXPECT_TRUE(button->mouseIsOver());
    EXPECT_EQ(emulator_->activeButton().get(), button.get());
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    // The first entry comes from the hover frame and the other two from Enter, so this also fixes
    // that the click sound precedes the button's own action.
    EXPECT_EQ(log_, (Log{"mouseOverSound", "buttonClickSound", "a"}));
    // The click gives up the hover and the slot; the next frame takes them again.
    EXPECT_FALSE(button->mouseIsOver());
    EXPECT_EQ(emulator_->activeButton(), nullptr);
    rt::Loop::instance().runFrames(1);
    EXPECT_TRUE(button->mouseIsOver());

    // The edge of the box is outside.
    engine::ActionManager::doAction("setCursorPosition,150,125");
    // The box runs from 100 to 100 + 50 = 150, so x = 150 is the first position past it, and the
    // frame has to release both hover and slot.
    rt::Loop::instance().runFrames(1);
    EXPECT_FALSE(button->mouseIsOver());
    EXPECT_EQ(emulator_->activeButton(), nullptr);
}

TEST_F(MouseEmulatorTest, EnterOnAnInactiveButtonAnswersFalseAndAsksForNothing) {
    showWithEmulator(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a" enableVar="en"/>)");
    // Set after the screen is shown, so the button has to follow the variable and not just its
    // value at creation.
    GameState::setVar("en", "false");
    emulator_->setCursorPosition(125, 125);
    rt::Loop::instance().runFrames(1);
    // Drops anything the hover frame logged, leaving only what the click itself asks for.
    log_.clear();
    // The same refusal is tried twice, directly for its return value and then through the key.
    EXPECT_FALSE(item<CustomButton>(0)->registerClick(125, 125));
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_TRUE(log_.empty());
}

TEST_F(MouseEmulatorTest, EnterAfterTheScreenWentClicksNothing) {
    showWithEmulator(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a"/>)");
    auto button = item<CustomButton>(0);
    emulator_->setCursorPosition(125, 125);
    rt::Loop::instance().runFrames(1);
    // Without this the null slot expected after the switch could simply mean the button had never
    // been hovered.
    ASSERT_EQ(emulator_->activeButton().get(), button.get());
    manager().renderMenu("other");
    // The test still owns the button, so the slot is empty because the screen's end released it
    // and not because the object died.
    EXPECT_EQ(emulator_->activeButton(), nullptr);
    log_.clear();
    // Even held on to, an item of a disposed screen takes no emulated click.
    emulator_->setActiveButton(button);
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_FALSE(button->registerClick(125, 125));
    EXPECT_TRUE(log_.empty());
    // The slot never keeps an item alive.
    struct Clickable : engine::EmulatedMouseClickInterface {
        // The counter lives outside the object, so it can still be read once the object is gone.
        int* clicks;
        explicit Clickable(int* c) : clicks(c) {}
        bool registerClick(double, double) override { return ++*clicks > 0; }
    };
    int clicks = 0;
    auto clickable = std::make_shared<Clickable>(&clicks);
    // No frame runs from here on; the slot is filled by hand and Enter reaches the object
    // directly.
    emulator_->setActiveButton(clickable);
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_EQ(clicks, 1);
    // This was the only owning reference, so the slot has to read null afterwards and the next
    // Enter must not call into a dead object.
    clickable.reset();
    EXPECT_EQ(emulator_->activeButton(), nullptr);
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseEmulatorTest, ThumbnailsClaimTheCursorAndLockedOnesRefuseEnter) {
    showWithEmulator(R"(<item type="hoSceneSelector" x="0" y="0"/>)");
    // With three scenes and 0 as the highest reached, thumbnail 0 is open and thumbnail 1 is
    // locked.
    GameState::setVar("totalScenes", 3.0);
    GameState::setVar("highestSceneReached", 0.0);
    for (int i = 0; i < 3; ++i)
        bitmaps_["images/thumbs/" + std::to_string(i) + ".jpg"] = picture(134, 155);
    // The first showing came before the totals and pictures were set, so the screen is rendered
    // again, and the selector is fetched only after that.
    manager().renderMenu("root");
    auto selector = item<engine::HiddenObjectSceneSelectorItem>(0);
    ASSERT_EQ(selector->thumbs().size(), 3u);
    const auto& open = selector->thumbs()[0];
    const auto& locked = selector->thumbs()[1];
    ASSERT_TRUE(open->emulatedMouse());

    // A locked thumbnail claims the slot but shows no hover, and refuses Enter.
    GameState::setVar(MouseEmulator::MOVE_AMOUNT_VAR, "60");
    // The selector stands at (0, 0), so a thumbnail's own x serves as a cursor position; 10 more
    // lands inside it.
    emulator_->setCursorPosition(locked->x() + 10, 10);
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(emulator_->activeButton().get(), locked.get());
    EXPECT_FALSE(locked->hovered());
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_TRUE(log_.empty());

    emulator_->setCursorPosition(10, 10);
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(emulator_->activeButton().get(), open.get());
    EXPECT_TRUE(open->hovered());
    emulator_->keyDownHandler(key(rt::Key::ENTER));
    EXPECT_EQ(log_, (Log{"setScene,0"}));
    // The step was set to 60 above; by the time the scene has been asked for it is back to 25.
    EXPECT_EQ(GameState::getText(MouseEmulator::MOVE_AMOUNT_VAR), "25");

    // Inside an invisible item a thumbnail takes no emulated click.
    log_.clear();
    // Only the parent is hidden and the thumbnail's own flag is untouched, so the click has to
    // look further up than itself.
    selector->setVisible(false);
    EXPECT_FALSE(open->registerClick(10, 10));
    EXPECT_TRUE(log_.empty());
}

TEST_F(MouseEmulatorTest, WithoutTheFlagNoItemFollowsTheCursor) {
    showWithEmulator(
        R"(<item type="button" medium="rect" x="100" y="100" width="50" height="50" action="a"/>)",
        "");
    // The emulator exists and its cursor is over the button; just the configuration flag is
    // missing, so the items are what must stay passive.
    emulator_->setCursorPosition(125, 125);
    rt::Loop::instance().runFrames(2);
    EXPECT_FALSE(item<CustomButton>(0)->mouseIsOver());
    EXPECT_EQ(emulator_->activeButton(), nullptr);
}

}  // namespace
