/*
 * Blurs a copy of the source on a larger transparent picture, so that the blur has room to spread
 * past the old edges. padding() sets the margin and apply() reports it as a negative offset.
 */
#include "runtime/render/BlurFilter.h"

#include <algorithm>

#include "runtime/render/FilterOps.h"

namespace rt {

FilterPadding BlurFilter::padding() const {
    int px = filterops::blurPad(blurX, quality), py = filterops::blurPad(blurY, quality);
    return {px, py, px, py};
}

std::shared_ptr<BitmapData> BlurFilter::apply(const BitmapData& src, int& ox, int& oy) const {
    FilterPadding p = padding();
    // Left equals right and top equals bottom, so doubling one side is enough: a 10 pixel wide
    // source with padding 4 becomes 18 wide, with ox -4.
    auto out = BitmapData::create(src.width() + 2 * p.left, src.height() + 2 * p.top, true, 0);
    out->copyPixels(src, src.rect(), {double(p.left), double(p.top)});
    filterops::blurPixels(*out, blurX, blurY, quality);
    ox = -p.left;
    oy = -p.top;
    return out;
}

bool BlurFilter::getValue(const std::string& n, double& out) const {
    if (n == "blurX") out = blurX;
    else if (n == "blurY") out = blurY;
    else if (n == "quality") out = quality;
    else return false;
    return true;
}

bool BlurFilter::setValue(const std::string& n, double v) {
    if (n == "blurX") blurX = std::max(0.0, v);
    else if (n == "blurY") blurY = std::max(0.0, v);
    else if (n == "quality") quality = std::clamp(int(v), 0, 15);
    else return false;
    return true;
}

}  // namespace rt
