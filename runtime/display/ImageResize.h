#pragma once
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"

namespace rt {

namespace ResizeStyle {
// Fits inside the box keeping proportions; the result has the fitted size.
inline constexpr const char* CONSTRAIN_PROPORTIONS = "constrainProportions";
// Fits inside keeping proportions, centred in a transparent box of exactly the size.
inline constexpr const char* CENTER = "center";
// Fills the box keeping proportions; what overflows is cut (centred).
inline constexpr const char* CROP = "crop";
// Fills the box exactly, proportions lost.
inline constexpr const char* STRETCH = "stretch";
}  // namespace ResizeStyle

// Smooth picture resizing: large reductions halve step by step (averaging
// 2 x 2 blocks) before the last bilinear step, so they do not alias.
class ImageResize {
public:
    static std::shared_ptr<BitmapData> resize(const BitmapData& src, int width, int height,
                                              const std::string& style = ResizeStyle::CONSTRAIN_PROPORTIONS);
    // Scales by a factor with the same smoothing.
    static std::shared_ptr<BitmapData> scaled(const BitmapData& src, double sx, double sy);
};

}  // namespace rt
