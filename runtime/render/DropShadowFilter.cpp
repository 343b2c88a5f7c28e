/*
 * Turns the shadow's distance and angle into an x and y offset and leaves the drawing to
 * filterops::shadow. Numeric settings can be read and changed by name, with limits applied on
 * setting.
 */
#include "runtime/render/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/render/FilterOps.h"

namespace rt {

FilterPadding DropShadowFilter::padding() const {
    if (inner) return {};
    // One padding serves all four sides, enough for any angle. With the defaults, blur 4 gives
    // radius 2 and distance 4 adds 4, so 6 pixels a side.
    int p = std::max(filterops::blurPad(blurX, quality), filterops::blurPad(blurY, quality)) +
            int(std::ceil(std::fabs(std::isfinite(distance) ? distance : 0)));
    return {p, p, p, p};
}

std::shared_ptr<BitmapData> DropShadowFilter::apply(const BitmapData& src, int& ox, int& oy) const {
    double d = std::isfinite(distance) ? distance : 0;
    double a = (std::isfinite(angle) ? angle : 0) * std::numbers::pi / 180.0;
    return filterops::shadow(src, ox, oy, std::cos(a) * d, std::sin(a) * d, color, alpha, blurX, blurY, strength,
                             quality, inner, knockout, hideObject);
}

bool DropShadowFilter::getValue(const std::string& n, double& out) const {
    if (n == "distance") out = distance;
    else if (n == "angle") out = angle;
    else if (n == "alpha") out = alpha;
    else if (n == "blurX") out = blurX;
    else if (n == "blurY") out = blurY;
    else if (n == "strength") out = strength;
    else if (n == "quality") out = quality;
    else return false;
    return true;
}

bool DropShadowFilter::setValue(const std::string& n, double v) {
    if (n == "distance") distance = v;
    else if (n == "angle") angle = v;
    else if (n == "alpha") alpha = std::clamp(v, 0.0, 1.0);
    else if (n == "blurX") blurX = std::max(0.0, v);
    else if (n == "blurY") blurY = std::max(0.0, v);
    else if (n == "strength") strength = std::max(0.0, v);
    else if (n == "quality") quality = std::clamp(int(v), 0, 15);
    else return false;
    return true;
}

}  // namespace rt
