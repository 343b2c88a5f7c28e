#pragma once
#include <cstdint>

#include "runtime/render/BitmapFilter.h"

namespace rt {

// A blurred, shifted copy of the object's shape in one colour, under the
// object (or inside it when inner). knockout leaves only the shadow where
// the object is not; hideObject draws the shadow alone.
class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                     double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                     bool inner = false, bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}
    double distance, angle;  // pixels, degrees
    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<DropShadowFilter>(*this); }
    FilterPadding padding() const override;
    std::shared_ptr<BitmapData> apply(const BitmapData& src, int& ox, int& oy) const override;
    bool getValue(const std::string& name, double& out) const override;
    bool setValue(const std::string& name, double value) override;
};

}  // namespace rt
