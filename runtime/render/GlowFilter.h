/*
 * Holds the settings of a glow behind the BitmapFilter interface, where padding() tells how much
 * room the result needs and apply() makes it.
 */
#pragma once
#include <cstdint>

#include "runtime/render/BitmapFilter.h"

namespace rt {

// A blurred halo of one colour around the object (or inside its edge when inner).
class GlowFilter : public BitmapFilter {
public:
    // Arguments are stored as given; the limits on ranges are applied in setValue().
    GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
               double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}
    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;

    // The settings are plain values, so changing them on the clone leaves this filter's as they
    // were.
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    FilterPadding padding() const override;
    std::shared_ptr<BitmapData> apply(const BitmapData& src, int& ox, int& oy) const override;
    bool getValue(const std::string& name, double& out) const override;
    bool setValue(const std::string& name, double value) override;
};

}  // namespace rt
