/*
 * Works out the geometry and text field for full-screen panels: inset picks the offset, insetRect
 * applies it at top and bottom, and message fills the lower half of the rectangle it is given.
 */
#include "host/ui/PanelText.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/AppContext.h"
#include "runtime/text/TextFormat.h"

namespace host {

namespace {
constexpr const char* RENDER_MODE_GPU = "gpu";
}

double PanelText::inset(const AppContext* ctx) {
    return ctx && VTGameWrapper::renderMode == RENDER_MODE_GPU ? ctx->yOffset : 0;
}

rt::Rectangle PanelText::insetRect(const rt::Rectangle& r, double inset) {
    // With inset 20, a rectangle at y 0 and 480 high becomes y 20 and 440 high.
    return rt::Rectangle(r.x, r.y + inset, r.width, r.height - 2 * inset);
}

std::shared_ptr<rt::TextField> PanelText::message(const rt::Rectangle& panel,
                                                  const std::string& text) {
    auto t = rt::TextField::create();
    rt::TextFormat format(FONT, FONT_SIZE, 0x000000, true);
    format.align = rt::TextFormatAlign::CENTER;
    t->setDefaultTextFormat(format);
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    // An inset over half the original height leaves a negative panel height; the field's height is
    // then held at 0.
    t->setSize(panel.width, std::max(0.0, panel.height / 2));
    t->setX(panel.x);
    t->setY(panel.y + panel.height / 2);
    t->setText(text);
    return t;
}

}  // namespace host
