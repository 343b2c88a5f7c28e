#pragma once
#include <memory>
#include <string>

#include "runtime/display/Rectangle.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace host {

// A light panel with a short message; a tap closes it.
class ShowMessage : public rt::Sprite {
public:
    ShowMessage(const rt::Rectangle& rectangle, const std::string& message);
    static std::shared_ptr<ShowMessage> create(const rt::Rectangle& rectangle,
                                               const std::string& message);

    const rt::Rectangle& panelRect() const { return panelRect_; }
    const std::shared_ptr<rt::Shape>& panel() const { return panel_; }
    const std::shared_ptr<rt::TextField>& messageText() const { return message_; }
    // Moves the panel 50 pixels right, hides it, takes it off its parent
    // and stops listening for taps.
    void dispose();

private:
    rt::Rectangle panelRect_;
    std::shared_ptr<rt::Shape> panel_;
    std::shared_ptr<rt::TextField> message_;
    rt::ListenerId tapId_ = 0;
};

}  // namespace host
