/*
 * Builds the console's log text and, where a second window can be opened, a status line with a row
 * of command buttons under the log. The text field is made before the window is tried, so log()
 * works whichever way createConsole ends. Until createConsole has run there is no text field and
 * log() drops its message.
 */
#include "host/ui/TestHarness.h"

#include "host/ui/SimpleButton.h"

namespace host {

rt::TextFormat TestHarness::infoFormat() { return rt::TextFormat(FONT, 16, 0x000000, true); }
rt::TextFormat TestHarness::errorFormat() { return rt::TextFormat(FONT, 16, 0xFF0000, true); }

void TestHarness::createConsole(const std::vector<CommandPtr>& commands) {
    consoleText_ = rt::TextField::create();
    consoleText_->setDefaultTextFormat(rt::TextFormat(FONT, TEXT_FONT_SIZE, 0x000000));
    consoleText_->setMultiline(true);
    consoleText_->setWordWrap(true);
    consoleText_->setBorder(true);
    consoleText_->setSize(TEXT_SIZE, TEXT_SIZE);
    consoleText_->setX(TEXT_X);
    consoleText_->setY(TEXT_Y);
    consoleText_->setText(START_TEXT);

    if (!rt::UtilityWindow::supported()) return;
    rt::UtilityWindow::Options options;
    options.title = WINDOW_TITLE;
    options.width = WINDOW_WIDTH;
    options.height = WINDOW_HEIGHT;
    options.resizable = false;
    window_ = rt::UtilityWindow::open(options);
    // The window and its buttons are optional from here on: window_, buttonArea_, statusText_ and
    // layout_ can be null while consoleText_ is set.
    if (!window_) return;

    buttonArea_ = std::make_shared<rt::Sprite>();
    statusText_ = rt::TextField::create();
    statusText_->setDefaultTextFormat(infoFormat());
    statusText_->setSelectable(false);
    statusText_->setText(READY);
    statusText_->setSize(BUTTON_AREA_WIDTH, statusText_->textHeight() + 4);
    buttonArea_->addChild(statusText_);
    const double statusHeight = statusText_->height();
    // The buttons get what the status line leaves of the area: a status 24 high gives a rectangle
    // starting at y 24 and 96 high, out of 120.
    layout_ = std::make_unique<ButtonLayout>(
        rt::Rectangle(0, statusHeight, BUTTON_AREA_WIDTH, BUTTON_AREA_HEIGHT - statusHeight),
        BUTTON_GAP);
    for (const auto& command : commands) layout_->addButton(SimpleButton::create(command));
    layout_->attach(buttonArea_);
    layout_->layout();
    // Right below the log text: 10 + 570 puts the area at y 580.
    buttonArea_->setY(TEXT_Y + TEXT_SIZE);

    window_->stage()->addChild(buttonArea_);
    window_->stage()->addChild(consoleText_);
    window_->activate();
}

void TestHarness::log(const std::string& message, int level) {
    if (!consoleText_) return;
    if (level == 0) {
        consoleText_->appendText("\n" + message);
    } else {
        // Appended under the error format as the default, so the append stays cheap.
        const rt::TextFormat ordinary = consoleText_->defaultTextFormat();
        // The default format is swapped only around this append and then put back, so later level
        // 0 lines keep the ordinary look.
        consoleText_->setDefaultTextFormat(errorFormat());
        consoleText_->appendText("\n" + message);
        consoleText_->setDefaultTextFormat(ordinary);
    }
    // The newest lines stay in view.
    consoleText_->setScrollV(consoleText_->maxScrollV());
}

}  // namespace host
