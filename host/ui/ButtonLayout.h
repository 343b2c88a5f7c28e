#pragma once
#include <memory>
#include <vector>

#include "host/ui/SimpleButton.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Rectangle.h"

namespace host {

// Lays buttons out in one row over a rectangle, a gap before each; the
// rectangle's width and height do not limit the row.
class ButtonLayout {
public:
    ButtonLayout(rt::Rectangle rectangle, double gap);

    // The number of buttons now held.
    int addButton(std::shared_ptr<SimpleButton> button);
    // Adds every button, in order, to the parent and remembers it.
    void attach(const std::shared_ptr<rt::DisplayObjectContainer>& parent);
    void layout();

    const std::vector<std::shared_ptr<SimpleButton>>& buttons() const { return buttons_; }
    std::shared_ptr<rt::DisplayObjectContainer> parent() const { return parent_.lock(); }

private:
    rt::Rectangle rect_;
    double gap_;
    std::vector<std::shared_ptr<SimpleButton>> buttons_;
    std::weak_ptr<rt::DisplayObjectContainer> parent_;
};

}  // namespace host
