#pragma once
#include <memory>
#include <string>

#include "runtime/display/Rectangle.h"
#include "runtime/text/TextField.h"

namespace host {

class AppContext;

// What the host's full-screen panels share: the inset that keeps them off
// the screen's edge bands, and their centred message.
class PanelText {
public:
    static constexpr const char* FONT = "Arial";
    static constexpr double FONT_SIZE = 14;
    static constexpr std::uint32_t PANEL_COLOR = 0xF3F3F3;

    // The context's y offset under the "gpu" render mode, else 0.
    static double inset(const AppContext* ctx);
    // The rectangle moved down by the inset and shortened by twice the inset.
    static rt::Rectangle insetRect(const rt::Rectangle& r, double inset);
    // Arial 14 bold black over several lines, letting the pointer through:
    // centred on the panel's middle, its first line at the vertical middle.
    static std::shared_ptr<rt::TextField> message(const rt::Rectangle& panel,
                                                  const std::string& text);
};

}  // namespace host
