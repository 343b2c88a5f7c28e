/*
 * Pairs one command with two text fields, a label and a shadow, in a sprite that can be tapped,
 * and keeps the id of its tap listener so that the listener can be taken off later.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "host/ui/ICommand.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace host {

// A green button with the command's label; every tap runs the command.
class SimpleButton : public rt::Sprite {
public:
    static constexpr const char* FONT = "Arial";
    static constexpr double FONT_SIZE = 20;
    static constexpr std::uint32_t LABEL_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t SHADOW_COLOR = 0x2D2D2D;
    static constexpr std::uint32_t OUTLINE_COLOR = 0x1C501B;
    static constexpr double OUTLINE_THICKNESS = 2;

    explicit SimpleButton(CommandPtr command);
    // TestHarness makes its buttons here, one per command, and hands the shared pointer to its
    // layout.
    static std::shared_ptr<SimpleButton> create(CommandPtr command);

    const CommandPtr& command() const { return command_; }
    const std::shared_ptr<rt::TextField>& label() const { return label_; }
    const std::shared_ptr<rt::TextField>& shadow() const { return shadow_; }
    // Stops listening for taps.
    void dispose();

private:
    CommandPtr command_;
    std::shared_ptr<rt::TextField> label_, shadow_;
    // Stays 0 until a tap listener has been added.
    rt::ListenerId tapId_ = 0;
};

}  // namespace host
