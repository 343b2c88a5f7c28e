/*
 * Places buttons left to right, each taking its own width. attach and layout are separate passes
 * over the held list, so a button added later needs both again.
 */
#include "host/ui/ButtonLayout.h"

namespace host {

ButtonLayout::ButtonLayout(rt::Rectangle rectangle, double gap) : rect_(rectangle), gap_(gap) {}

int ButtonLayout::addButton(std::shared_ptr<SimpleButton> button) {
    // A null button is skipped and the count stays as it was.
    if (button) buttons_.push_back(std::move(button));
    return int(buttons_.size());
}

void ButtonLayout::attach(const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
    if (!parent) return;
    for (const auto& b : buttons_) parent->addChild(b);
    parent_ = parent;
}

void ButtonLayout::layout() {
    double x = rect_.x;
    const double y = rect_.y + gap_;
    // With x 10, gap 5 and widths 40 and 30, the buttons stand at x 15 and 60.
    for (const auto& b : buttons_) {
        x += gap_;
        b->setX(x);
        b->setY(y);
        x += b->width();
    }
}

}  // namespace host
