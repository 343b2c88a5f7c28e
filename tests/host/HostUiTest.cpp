/*
 * Drives the host's widgets and developer console on headless stages and checks what they draw,
 * log and run. Buttons carry commands that bump a counter, so a tap on a stage can be followed
 * from hit test to command by reading that counter. Console tests fall into two groups: with no
 * window opener the console is only a text, and with one it gains a window, a button area and a
 * status line. The opener and the VTGameWrapper fields are static, so whatever a test sets there
 * has to be undone before the next one runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/ui/ButtonLayout.h"
#include "host/ui/InlineCommand.h"
#include "host/ui/ShowMessage.h"
#include "host/ui/SimpleButton.h"
#include "host/ui/StageButtonAdapter.h"
#include "host/ui/TestHarness.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/app/UtilityWindow.h"
#include "runtime/render/RenderBackend.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class HostUiTest : public HostingFixture {
protected:
    // The opener set by allowWindows captures this fixture, so it is cleared first, before
    // anything it points to is torn down.
    void TearDown() override {
        rt::UtilityWindow::setOpener(nullptr);
        HostingFixture::TearDown();
    }
    // Separate windows that are only stages, as a windowed program would give.
    void allowWindows() {
        // Each window is kept in opened as well as returned, so a test can count the windows and
        // compare the console's own with the one handed out.
        rt::UtilityWindow::setOpener([this](const rt::UtilityWindow::Options& o) {
            auto w = std::make_shared<rt::UtilityWindow>(o);
            opened.push_back(w);
            return w;
        });
    }
    // The command holds a reference to count, so the counter must outlive each button or console
    // that may still run it.
    static CommandPtr counting(const std::string& label, int& count) {
        return InlineCommand::make(label, [&count] { ++count; });
    }
    std::vector<std::shared_ptr<rt::UtilityWindow>> opened;
};

TEST_F(HostUiTest, InlineCommandPassesItsArgumentsInOrder) {
    struct Case {
        rt::ValueList args;
        std::vector<std::string> seen;
    };
    // The number 7 reaches the callback as a value whose text is "7"; the second case runs the
    // command with no arguments at all.
    const Case cases[] = {{{7, "a"}, {"7", "a"}}, {{}, {}}};
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        // With an empty argument list seen stays empty even if the callback never runs, so the
        // calls are counted separately.
        int calls = 0;
        InlineCommand command(
            "label",
            [&](const rt::ValueList& args) {
                ++calls;
                for (const auto& a : args) seen.push_back(a.toText());
            },
            c.args);
        EXPECT_EQ(command.getLabel(), "label");
        command.execute();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(HostUiTest, ThreeButtonsFormOneRowWithTheGapBeforeEach) {
    ButtonLayout layout(rt::Rectangle(0, 30, 1024, 90), 4);
    std::vector<std::shared_ptr<SimpleButton>> buttons;
    int count = 0;
    for (const char* label : {"One", "Second one", "3"}) {
        buttons.push_back(SimpleButton::create(counting(label, count)));
        // addButton returns the number of buttons held so far: 1, 2, then 3.
        EXPECT_EQ(layout.addButton(buttons.back()), int(buttons.size()));
    }
    auto parent = std::make_shared<rt::Sprite>();
    layout.attach(parent);
    layout.layout();
    ASSERT_EQ(parent->numChildren(), 3);
    // The row starts one gap inside the rectangle: x is 0 + 4 and y is 30 + 4 = 34. Each next x
    // adds the width of the button before it plus another gap of 4, so the labels differ in length
    // to give different widths.
    double x = 4;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent->getChildAt(i), buttons[std::size_t(i)]);
        EXPECT_DOUBLE_EQ(buttons[std::size_t(i)]->x(), x) << i;
        EXPECT_DOUBLE_EQ(buttons[std::size_t(i)]->y(), 34) << i;
        x += buttons[std::size_t(i)]->width() + 4;
    }
    // The rectangle does not limit the row.
    ButtonLayout narrow(rt::Rectangle(10, 0, 5, 5), 4);
    // The same buttons go into a second layout that is never attached to a parent: layout() only
    // needs the buttons to move them. The rectangle ends at x = 15, and the third button must land
    // beyond that.
    for (auto& b : buttons) narrow.addButton(b);
    narrow.layout();
    EXPECT_GT(buttons[2]->x(), 10 + 5);
}

// Label, shadow and background are all placed from the label's measured size, so the expected
// numbers are worked out from w and h and do not depend on the font.
TEST_F(HostUiTest, SimpleButtonDrawsItsLabelOverAShadowAndRunsOnEveryTap) {
    makeStage();
    int count = 0;
    auto b = SimpleButton::create(counting("Simulate Back Button", count));
    stage->addChild(b);
    const double w = b->label()->width(), h = b->label()->height();
    EXPECT_EQ(b->label()->text(), "Simulate Back Button");
    EXPECT_EQ(b->getChildIndex(b->shadow()), 0);  // the shadow goes under the label
    // A margin of a tenth of the label on each side makes the background 1.2 times its size. The
    // shadow sits 2 to the left of the label and 2 below it.
    EXPECT_DOUBLE_EQ(b->label()->x(), w * 0.1);
    EXPECT_DOUBLE_EQ(b->label()->y(), h * 0.1);
    EXPECT_DOUBLE_EQ(b->shadow()->x(), w * 0.1 - 2);
    EXPECT_DOUBLE_EQ(b->shadow()->y(), h * 0.1 + 2);
    EXPECT_EQ(b->label()->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(b->shadow()->getTextFormat().color, 0x2D2D2Du);
    EXPECT_EQ(b->label()->getTextFormat().size, 20);
    EXPECT_FALSE(b->label()->selectable());
    // Neither the label nor any other child takes the mouse, so a tap on the text counts as a tap
    // on the button itself.
    EXPECT_FALSE(b->label()->mouseEnabled());
    EXPECT_FALSE(b->mouseChildren());
    EXPECT_TRUE(b->buttonMode());
    EXPECT_TRUE(b->useHandCursor());
    // The background reaches 1.2 times the label (the outline adds its half width).
    EXPECT_NEAR(b->width(), w * 1.2 + 2, 1);
    // With a background of 1.2 times the label, 0.6 of its width and height is the button's
    // centre.
    stage->tap(w * 0.6, h * 0.6);
    stage->tap(w * 0.6, h * 0.6);
    EXPECT_EQ(count, 2);
    b->dispose();
    // The same point is tapped again after dispose, and the count has to stay at 2.
    stage->tap(w * 0.6, h * 0.6);
    EXPECT_EQ(count, 2);
}

// The click listener on the button marks it as taken. An adapter that finds one there stays
// unbound and keeps no command, so two adapters can never both answer one tap.
TEST_F(HostUiTest, AnAdapterBindsOnlyAButtonThatHasNoTapListenerYet) {
    makeStage();
    auto button = std::make_shared<rt::Sprite>();
    // The sprite needs a filled shape to be hit: the tap at (10, 10) falls inside this 50 by 50
    // square.
    button->graphics().beginFill(0x123456);
    button->graphics().drawRect(0, 0, 50, 50);
    button->graphics().endFill();
    stage->addChild(button);
    int first = 0, second = 0;
    // The order of these two lines decides the outcome: a comes first and gets the button, b finds
    // it taken.
    StageButtonAdapter a(button, counting("first", first));
    StageButtonAdapter b(button, counting("second", second));
    EXPECT_TRUE(a.bound());
    EXPECT_FALSE(b.bound());
    EXPECT_FALSE(b.command());
    stage->tap(10, 10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    b.dispose();  // binds nothing, so it leaves the button alone
    EXPECT_EQ(button->parent(), stage.get());
    // Disposing the bound adapter takes the button off the stage, removes the click listener and
    // lets go of both button and command.
    a.dispose();
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_FALSE(a.button());
    EXPECT_FALSE(a.command());
    EXPECT_FALSE(button->hasEventListener(rt::EventType::CLICK));
}

TEST_F(HostUiTest, MessagePanelKeepsOffTheGpuBandsAndClosesOnATap) {
    makeStage(1024, 600);
    struct Case {
        const char* renderMode;
        std::int32_t yOffset;
        rt::Rectangle panel;
    };
    // In gpu mode the offset is taken off at the top and at the bottom: 20 gives y = 20 and height
    // 600 - 2 * 20 = 560, while -10 gives y = -10 and height 620. In cpu mode the offset is
    // ignored.
    const Case cases[] = {
        {"gpu", 20, {0, 20, 1024, 560}},
        {"cpu", 20, {0, 0, 1024, 600}},
        {"gpu", -10, {0, -10, 1024, 620}},
    };
    for (const auto& c : cases) {
        // Mode and context are static, so each case sets them before its panel is created.
        VTGameWrapper::renderMode = c.renderMode;
        VTGameWrapper::ctx = ctx;
        ctx->yOffset = c.yOffset;
        auto m =
            ShowMessage::create(rt::Rectangle(0, 0, 1024, 600), "Coming Soon...  Tap to close.");
        stage->addChild(m);
        EXPECT_EQ(m->panelRect(), c.panel) << c.renderMode << c.yOffset;
        EXPECT_EQ(m->panel()->getBounds(stage.get()), c.panel);
        const auto& text = m->messageText();
        EXPECT_EQ(text->text(), "Coming Soon...  Tap to close.");
        EXPECT_TRUE(text->getTextFormat().bold.value_or(false));
        EXPECT_EQ(text->getTextFormat().size, 14);
        EXPECT_FALSE(text->mouseEnabled());
        // Centred across the panel, its first line at the panel's middle.
        EXPECT_DOUBLE_EQ(text->y(), c.panel.y + c.panel.height / 2);
        // A line's x is relative to the text field, so the field's own x is added to get the
        // line's centre, which should be half of 1024.
        const auto& line = text->lines().front();
        EXPECT_NEAR(text->x() + line.x + line.width / 2, 512, 1);
        // This point lies inside all three panels. Closing takes the panel off the stage, so the
        // next case's tap meets only its own panel.
        stage->tap(512, 300);
        EXPECT_EQ(m->parent(), nullptr);
        EXPECT_FALSE(m->visible());
        EXPECT_DOUBLE_EQ(m->x(), 50);
        EXPECT_FALSE(m->hasEventListener(rt::EventType::CLICK));
    }
    // Puts the static mode and context back, so that the last case does not reach into other
    // tests.
    VTGameWrapper::reset();
}

// No opener is set here, so createConsole makes the text but neither window nor button area, and
// log still appends to that text.
TEST_F(HostUiTest, WithoutSeparateWindowsTheConsoleOnlyKeepsItsText) {
    TestHarness console;
    int count = 0;
    console.createConsole({counting("Simulate Back Button", count)});
    ASSERT_TRUE(console.consoleText());
    EXPECT_EQ(console.consoleText()->text(), "[Sandbox Start]");
    EXPECT_FALSE(console.window());
    EXPECT_FALSE(console.buttonArea());
    console.log("host line");
    EXPECT_EQ(console.consoleText()->text(), "[Sandbox Start]\nhost line");
}

TEST_F(HostUiTest, ConsoleLogsInTheOrdinaryOrTheErrorFormat) {
    TestHarness console;
    console.createConsole({});
    const auto& text = console.consoleText();
    // Taken from the opening line before anything is logged, as the baseline for the ordinary
    // messages.
    const auto ordinary = text->getTextFormat(0, 5);
    EXPECT_EQ(ordinary.size, 10);
    struct Case {
        const char* message;
        int level;
        bool error;
    };
    // The third case has no "[ERROR]" in its text, so level 1 alone is enough for the error
    // format. The last one shows that the format does not carry over to the line after an error.
    const Case cases[] = {{"plain", 0, false},
                          {"[ERROR] broken", 2, true},
                          {"level one", 1, true},
                          {"after", 0, false}};
    for (const auto& c : cases) {
        // The length before the call is where the new text begins, and that is the line break log
        // puts ahead of the message.
        const int begin = text->length();
        console.log(c.message, c.level);
        EXPECT_EQ(text->text().substr(std::size_t(begin)), std::string("\n") + c.message);
        // The line break and the message carry the same format.
        const rt::TextFormat f = text->getTextFormat(begin, text->length());
        if (c.error) {
            EXPECT_EQ(f.color, 0xFF0000u) << c.message;
            EXPECT_TRUE(f.bold.value_or(false)) << c.message;
            EXPECT_EQ(f.size, 16) << c.message;
            EXPECT_EQ(f.font, "Arial") << c.message;
        } else {
            EXPECT_EQ(f.color, ordinary.color) << c.message;
            EXPECT_EQ(f.size, 10) << c.message;
            // The fallback is true here and false in the error branch, so a bold flag left unset
            // fails either check.
            EXPECT_FALSE(f.bold.value_or(true)) << c.message;
        }
    }
    EXPECT_EQ(TestHarness::infoFormat().color, 0x000000u);
    EXPECT_TRUE(TestHarness::infoFormat().bold.value_or(false));
}

TEST_F(HostUiTest, ConsoleWindowHoldsTheLogAndOneButtonPerCommand) {
    allowWindows();
    TestHarness console;
    int back = 0, other = 0;
    console.createConsole({counting("Simulate Back Button", back), counting("Other", other)});
    ASSERT_EQ(opened.size(), 1u);
    const auto& window = console.window();
    ASSERT_EQ(window, opened[0]);
    EXPECT_EQ(window->options().width, 600);
    EXPECT_EQ(window->options().height, 800);
    EXPECT_FALSE(window->options().resizable);
    EXPECT_TRUE(window->active());
    const auto& stage = *window->stage();
    EXPECT_EQ(stage.scaleMode(), rt::ScaleMode::NO_SCALE);
    EXPECT_EQ(stage.align(), "TL");
    // The button area first, the text over it.
    ASSERT_EQ(stage.numChildren(), 2);
    EXPECT_EQ(stage.getChildAt(0), console.buttonArea());
    EXPECT_EQ(stage.getChildAt(1), console.consoleText());
    const auto& text = *console.consoleText();
    // The text ends at 10 + 570 = 580, exactly where the button area begins.
    EXPECT_EQ(text.getBounds(&stage), rt::Rectangle(10, 10, 570, 570));
    EXPECT_TRUE(text.border());
    EXPECT_TRUE(text.multiline());
    EXPECT_DOUBLE_EQ(console.buttonArea()->x(), 0);
    EXPECT_DOUBLE_EQ(console.buttonArea()->y(), 580);
    EXPECT_EQ(console.statusText()->text(), "Ready");
    // The status line is wider than the 600 of the window.
    EXPECT_DOUBLE_EQ(console.statusText()->width(), 1024);
    EXPECT_TRUE(console.statusText()->getTextFormat().bold.value_or(false));
    ASSERT_EQ(console.layout()->buttons().size(), 2u);
    const auto& first = console.layout()->buttons()[0];
    // Button positions are relative to the button area, and the row starts one gap of 4 below the
    // status line.
    EXPECT_DOUBLE_EQ(first->x(), 4);
    EXPECT_DOUBLE_EQ(first->y(), console.statusText()->height() + 4);

    console.log("Game API Ready:wispmeadow");
    console.log("[ERROR] could not load game:missing", 2);
    // A tap on the first button in the console's own stage runs its command.
    window->stage()->tap(first->x() + 10, 580 + first->y() + 10);
    // The tap added the area's offset of 580 to the button's own y, because the stage takes its
    // own coordinates. Only the first command may have run.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(other, 0);

    // The console's stage as a picture, for a person to look at.
    const auto png = std::filesystem::path(::testing::TempDir()) /
                     ("console-" + std::to_string(::getpid()) + ".png");
    rt::HeadlessBackend backend;
    ASSERT_TRUE(backend.screenshot(*window->stage(), png.string()));
    // The backend keeps the frame it has just drawn, so the pixels are read from memory and not
    // from the PNG.
    const auto& frame = *backend.frame();
    EXPECT_EQ(frame.width(), 600);
    EXPECT_EQ(frame.height(), 800);
    // The text starts at x = 10, so this pixel is on its left border, and (300, 300) is well
    // inside it.
    EXPECT_EQ(frame.getPixel(10, 300), 0x000000u);  // the text's border
    EXPECT_EQ(frame.getPixel(300, 300), 0xFFFFFFu);
    // The button's green body, just inside its outline.
    const std::uint32_t body =
        frame.getPixel(int(first->x() + 3), int(580 + first->y() + first->height() * 0.75));
    // Colours are packed as red, green, blue from the high byte down. Green only has to exceed the
    // other two, which leaves the exact shade free.
    EXPECT_GT((body >> 8) & 0xFF, (body >> 16) & 0xFF);
    EXPECT_GT((body >> 8) & 0xFF, body & 0xFF);
}

#ifdef WM_HOSTPROBE

// Follows one tap through the whole chain: console button, controller, game wrapper, and at last
// the message the probe game records.
TEST_F(HostUiTest, TheDesktopControllerLogsToItsConsoleAndSimulatesTheBackKey) {
    allowWindows();
    ctx = AppContext::desktopContext();
    ctx->skipSplash = true;
    makeStage();
    auto c = std::make_shared<SingleAppController>(stage, screen, ctx);
    ASSERT_TRUE(c->console());
    ASSERT_TRUE(c->console()->window());
    pumpUntilBound(*c->gameWrapper);
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    const std::string text = c->console()->consoleText()->text();
    // rfind with position 0 matches only at the very start, so this means "begins with".
    EXPECT_EQ(text.rfind("[Sandbox Start]\n", 0), 0u);
    EXPECT_NE(text.find("\nLoad game..."), std::string::npos);  // the wrapper's log
    auto p = probe(*c->gameWrapper);
    // Clears the probe's record first, so that the back button message is the only one left to
    // compare.
    p.call("clear");
    p.call("setBackButton", {true});
    const auto& button = c->console()->layout()->buttons().at(0);
    EXPECT_EQ(button->label()->text(), "Simulate Back Button");
    c->console()->window()->stage()->tap(button->x() + 10, 580 + button->y() + 10);
    EXPECT_EQ(messages(*c->gameWrapper), (std::vector<std::string>{"vtUserPressedBackButton"}));
    EXPECT_NE(c->console()->consoleText()->text().find("\nSimulating Device Back Button."),
              std::string::npos);
}

#endif

}  // namespace
}  // namespace host::test
