#pragma once
#include <cstdint>

namespace rt {

// Per-channel multiplier and offset: c' = c * multiplier + offset (offsets in 0..255).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                   double bo = 0, double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // Applies t after this one.
    void concat(const ColorTransform& t) {
        redOffset = redOffset * t.redMultiplier + t.redOffset;
        greenOffset = greenOffset * t.greenMultiplier + t.greenOffset;
        blueOffset = blueOffset * t.blueMultiplier + t.blueOffset;
        alphaOffset = alphaOffset * t.alphaMultiplier + t.alphaOffset;
        redMultiplier *= t.redMultiplier;
        greenMultiplier *= t.greenMultiplier;
        blueMultiplier *= t.blueMultiplier;
        alphaMultiplier *= t.alphaMultiplier;
    }
    bool isIdentity() const { return alphaOnly() && alphaMultiplier == 1; }
    // Only the alpha multiplier differs from identity.
    bool alphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Sets the offsets to the colour and the multipliers to 0 (a solid tint).
    void setColor(std::uint32_t rgb);
    // Blends towards a colour: amount 0 leaves colours alone, 1 gives the colour.
    static ColorTransform tint(std::uint32_t rgb, double amount);
    // Applies to a straight (not premultiplied) ARGB pixel.
    std::uint32_t apply(std::uint32_t argb) const;
    bool operator==(const ColorTransform& o) const;
    bool operator!=(const ColorTransform& o) const { return !(*this == o); }
};

}  // namespace rt
