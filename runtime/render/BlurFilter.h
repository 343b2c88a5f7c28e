/*
 * Holds the blur's settings as public fields, which callers change directly or by name through
 * setValue(). padding() and apply() read them when called, so a padding asked for earlier fits the
 * picture only while the fields stay unchanged.
 */
#pragma once
#include "runtime/render/BitmapFilter.h"

namespace rt {

// Box blur, repeated `quality` times (3 looks Gaussian).
class BlurFilter : public BitmapFilter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1)
        : blurX(blurX), blurY(blurY), quality(quality) {}
    double blurX, blurY;
    int quality;

    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<BlurFilter>(*this); }
    FilterPadding padding() const override;
    std::shared_ptr<BitmapData> apply(const BitmapData& src, int& ox, int& oy) const override;
    bool getValue(const std::string& name, double& out) const override;
    bool setValue(const std::string& name, double value) override;
};

}  // namespace rt
