#pragma once
#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"

// Pixel operations shared by the filters.
namespace rt::filterops {

// An 8-bit plane (alpha or coverage) with its size.
struct Plane {
    int w = 0, h = 0;
    std::vector<std::uint8_t> v;
    std::uint8_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : v[std::size_t(y) * w + x];
    }
};

// Room a blur of this size and quality spreads into, per side.
int blurPad(double blur, int quality);
// Box blur repeated `quality` times (1..15); sizes below 2 leave the plane alone.
void blurPlane(Plane& p, double blurX, double blurY, int quality);
void blurPixels(BitmapData& b, double blurX, double blurY, int quality);
Plane alphaOf(const BitmapData& b, int pad);

// Shared by the drop shadow and the glow: draws a coloured, blurred and
// shifted copy of the source's alpha under (or, inner, inside) the source.
std::shared_ptr<BitmapData> shadow(const BitmapData& src, int& ox, int& oy, double dx, double dy,
                                   std::uint32_t color, double alpha, double blurX, double blurY,
                                   double strength, int quality, bool inner, bool knockout, bool hideObject);

}  // namespace rt::filterops
