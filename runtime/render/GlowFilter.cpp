/*
 * Makes a glow by passing the filter's settings to the shared shadow routine with a zero offset,
 * and lets callers read and write its numeric settings by name.
 */
#include "runtime/render/GlowFilter.h"

#include <algorithm>

#include "runtime/render/FilterOps.h"

namespace rt {

FilterPadding GlowFilter::padding() const {
    if (inner) return {};
    // The larger blur extent is used on all four sides, so unequal blurs leave spare room on one
    // axis.
    int p = std::max(filterops::blurPad(blurX, quality), filterops::blurPad(blurY, quality));
    return {p, p, p, p};
}

std::shared_ptr<BitmapData> GlowFilter::apply(const BitmapData& src, int& ox, int& oy) const {
    return filterops::shadow(src, ox, oy, 0, 0, color, alpha, blurX, blurY, strength, quality, inner, knockout,
                             false);
}

bool GlowFilter::getValue(const std::string& n, double& out) const {
    if (n == "alpha") out = alpha;
    else if (n == "blurX") out = blurX;
    else if (n == "blurY") out = blurY;
    else if (n == "strength") out = strength;
    else if (n == "quality") out = quality;
    else return false;
    return true;
}

// An unknown name returns false and changes nothing. Out-of-range values are clamped: quality 20
// is stored as 15, and 2.9 is cut to 2.
bool GlowFilter::setValue(const std::string& n, double v) {
    if (n == "alpha") alpha = std::clamp(v, 0.0, 1.0);
    else if (n == "blurX") blurX = std::max(0.0, v);
    else if (n == "blurY") blurY = std::max(0.0, v);
    else if (n == "strength") strength = std::max(0.0, v);
    else if (n == "quality") quality = std::clamp(int(v), 0, 15);
    else return false;
    return true;
}

}  // namespace rt
