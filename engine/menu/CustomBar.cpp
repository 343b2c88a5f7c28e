/*
 * Turns a game variable into a fraction and redraws the bar from it, as a mask over a picture or
 * as two rectangles. constructed() hooks the frame updates and calls enterFrame() once so the bar
 * is drawn at once. Later frames stop early while the number is unchanged, so colours and
 * visibility are read again only along with a new value.
 */
#include "engine/menu/CustomBar.h"

#include "engine/GameState.h"
#include "engine/core/Utility.h"

namespace engine {

void CustomBar::constructed() {
    if (attr("scaleX")) setScaleX(attrNumber("scaleX", 1));
    if (attr("scaleY")) setScaleY(attrNumber("scaleY", 1));
    if (auto o = attr("orientation")) orientation_ = *o;
    mask_ = std::make_shared<rt::Shape>();
    addChild(mask_);
    hookFrames();
    enterFrame();
}

void CustomBar::enterFrame() {
    rt::Value value = variable(myData_.attribute("varName").value());
    std::optional<std::string> t;
    double v = 0;
    if (!value.isNone()) {
        t = value.toText();
        v = value.isNumeric() ? value.toNumber() : rt::parseNumber(*t);
    }
    // The text "NaN" leaves the last drawn state standing.
    if (t && *t == "NaN") return;
    // lastValue_ starts as NaN, which equals nothing, so the first value is drawn even when it is
    // 0.
    if (v == lastValue_) return;
    lastValue_ = v;

    double f;
    if (attrIs("varIsPercent", TRUE_TEXT)) {
        f = v;
    } else {
        // A bar with nothing to fill up to shows an empty fill.
        double max = attrNumber("maxValue", 0);
        // A value of 50 with maxValue 200 gives 0.25.
        f = (std::isfinite(max) && max != 0) ? v / max : 0;
    }
    if (!std::isfinite(f)) f = 0;
    percent_ = f;

    // Leaves one pixel of border on each side: width 102 gives a 100 wide fill area. A bitmap
    // replaces both numbers with its own size.
    double W = attrNumber("width", 0) - 2, H = attrNumber("height", 0) - 2;
    const std::string m = medium();
    const bool horizontal = orientation_ == HORIZONTAL, vertical = orientation_ == VERTICAL;
    if (m == MEDIUM_BITMAP) {
        setMask(mask_);
        if (bitmapSprite_) {
            W = bitmapSprite_->width();
            H = bitmapSprite_->height();
        }
        auto& g = mask_->graphics();
        g.clear();
        if (horizontal || vertical) {
            g.beginFill(0, 1);
            // The vertical mask is anchored at the bottom: with H 100 and f 0.25 it starts at y 75
            // and is 25 high.
            if (horizontal)
                g.drawRect(0, 0, W * f, H);
            else
                g.drawRect(0, H - H * f, W, H * f);
            g.endFill();
        }
    }
    const std::uint32_t back =
        colorOf(Utility::replaceText(myData_.attribute("backColor").value()));
    const std::uint32_t fill = colorOf(Utility::replaceText(myData_.attribute("color").value()));
    if (m.empty() || m == MEDIUM_RECT) {
        const double height = attrNumber("height", 0);
        auto& g = graphics();
        g.clear();
        if (horizontal) {
            g.beginFill(back, 1);
            g.drawRect(0, 0, W + 2, height + 2);
            g.beginFill(fill, 1);
            g.drawRect(1, 1, W * f, height);
            g.endFill();
        } else if (vertical) {
            g.beginFill(back, 1);
            g.drawRect(0, 0, W + 2, H + 2);
            g.beginFill(fill, 1);
            g.drawRect(1, H - H * f + 1, W, H * f);
            g.endFill();
        }
    }
    // Values other than the two texts leave the visibility as it was.
    if (pugi::xml_attribute visibleVar = myData_.attribute("visibleVar")) {
        rt::Value shown = variable(visibleVar.value());
        if (shown.isText() && shown.text() == FALSE_TEXT)
            setVisible(false);
        else if (shown.isText() && shown.text() == TRUE_TEXT)
            setVisible(true);
    }
}

}  // namespace engine
