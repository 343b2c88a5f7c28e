#pragma once
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"

namespace rt {

// Extra room a filter needs around what it filters, in pixels.
struct FilterPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A pixel filter applied to a rendered layer (premultiplied pixels, device space).
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    virtual FilterPadding padding() const { return {}; }
    // Returns the filtered picture; (ox, oy) is where its top-left lies
    // relative to the source's (negative when the picture grew).
    virtual std::shared_ptr<BitmapData> apply(const BitmapData& src, int& ox, int& oy) const = 0;
    // Numeric parameters by name, for tweens.
    virtual bool getValue(const std::string& name, double& out) const;
    virtual bool setValue(const std::string& name, double value);
};

}  // namespace rt
