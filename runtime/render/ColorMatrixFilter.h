#pragma once
#include <array>

#include "runtime/render/BitmapFilter.h"

namespace rt {

// A 4 x 5 matrix over straight RGBA (rows R, G, B, A; the fifth column an
// offset in 0..255).
class ColorMatrixFilter : public BitmapFilter {
public:
    using Matrix20 = std::array<double, 20>;
    ColorMatrixFilter();
    explicit ColorMatrixFilter(const Matrix20& m) : matrix(m) {}
    // Saturation s: 0 grey, 1 unchanged, above 1 stronger colours.
    static Matrix20 saturationMatrix(double s);
    static std::shared_ptr<ColorMatrixFilter> saturation(double s);
    Matrix20 matrix;

    // The saturation this filter was last set to through setValue("saturation").
    double saturationValue() const { return saturation_; }

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }
    std::shared_ptr<BitmapData> apply(const BitmapData& src, int& ox, int& oy) const override;
    bool getValue(const std::string& name, double& out) const override;
    bool setValue(const std::string& name, double value) override;

private:
    double saturation_ = 1;
};

}  // namespace rt
