#pragma once
#include <cmath>
#include <limits>
#include <string>

#include "engine/menu/MenuItemBase.h"
#include "runtime/display/Shape.h"

namespace engine {

// A game variable shown as a filled fraction: a drawn rectangle, or a
// picture revealed from the left or from the bottom.
class CustomBar : public MenuItemBase {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    using MenuItemBase::MenuItemBase;
    void enterFrame() override;

    const std::string& orientation() const { return orientation_; }
    double percent() const { return percent_; }
    const std::shared_ptr<rt::Shape>& maskShape() const { return mask_; }

protected:
    void constructed() override;

private:
    std::string orientation_ = HORIZONTAL;
    double lastValue_ = std::numeric_limits<double>::quiet_NaN();
    double percent_ = 0;
    std::shared_ptr<rt::Shape> mask_;
};

}  // namespace engine
