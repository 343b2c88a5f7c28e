/*
 * Turns a command into a tappable button: a shadowed label on a gradient box sized from the text.
 * The constructor draws and listens, while create adds the two text fields, so a button made
 * without create has no visible label.
 */
#include "host/ui/SimpleButton.h"

#include <numbers>

#include "runtime/core/Event.h"
#include "runtime/display/Matrix.h"
#include "runtime/text/TextFormat.h"

namespace host {

namespace {

std::shared_ptr<rt::TextField> makeLabel(const std::string& text, std::uint32_t color) {
    auto t = rt::TextField::create();
    t->setDefaultTextFormat(rt::TextFormat(SimpleButton::FONT, SimpleButton::FONT_SIZE, color));
    t->setAutoSize(rt::TextFieldAutoSize::LEFT);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setText(text);
    return t;
}

}  // namespace

SimpleButton::SimpleButton(CommandPtr command) : command_(std::move(command)) {
    // Read once, so a label that changes later is not followed. A null command gives an empty
    // label and a tap without effect.
    const std::string text = command_ ? command_->getLabel() : std::string();
    shadow_ = makeLabel(text, SHADOW_COLOR);
    label_ = makeLabel(text, LABEL_COLOR);
    const double w = label_->width(), h = label_->height();

    auto& g = graphics();
    g.lineStyle(OUTLINE_THICKNESS, OUTLINE_COLOR, 1);
    rt::Matrix box;
    // The quarter turn makes the gradient run from top to bottom.
    box.createGradientBox(w * 1.2, h * 1.2, std::numbers::pi / 2);
    g.beginGradientFill("linear", {0x3DA745, 0xC6E8C4, 0xB4E1B3, 0x40913C, 0x276128},
                        {1, 1, 1, 1, 1}, {0, 15, 130, 135, 255}, box);
    // A label of 100 by 20 gives a box of 120 by 24 with corner size 8, the label at (10, 2) and
    // its shadow at (8, 4).
    g.drawRoundRect(0, 0, w * 1.2, h * 1.2, h * 0.4);
    g.endFill();

    label_->setX(w * 0.1);
    label_->setY(h * 0.1);
    shadow_->setX(label_->x() - 2);
    shadow_->setY(label_->y() + 2);

    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    // Captures the command, not the button, so the listener neither keeps the button alive nor
    // depends on it.
    tapId_ = addEventListener(rt::EventType::CLICK, [command = command_](rt::Event&) {
        if (command) command->execute();
    });
}

std::shared_ptr<SimpleButton> SimpleButton::create(CommandPtr command) {
    auto b = std::make_shared<SimpleButton>(std::move(command));
    // The shadow goes in first so that the label is drawn over it.
    b->addChild(b->shadow_);
    b->addChild(b->label_);
    return b;
}

// Only ends the taps; the button stays on its parent and visible.
void SimpleButton::dispose() {
    if (tapId_) removeEventListener(tapId_);
    tapId_ = 0;
}

}  // namespace host
