#pragma once
#include <memory>

#include "engine/menu/CustomButton.h"

namespace engine {

// A button ("sharedPicture") showing one picture fitted into its box by
// the crop style in the game variable sharedPictureCropStyle; pictures of
// about 4:3 get a framing of their own.
class SharedPictureItem : public CustomButton {
public:
    static constexpr const char* TRACE = "External Frame Picture";
    static constexpr const char* CROP_STYLE_VAR = "sharedPictureCropStyle";
    static constexpr double ALTERNATE_LOW = 1.31;
    static constexpr double ALTERNATE_HIGH = 1.35;
    static constexpr double CUT_OUT = 0.8;

    using CustomButton::CustomButton;

    void create() override;

    // The picture made for a box, a crop style and the framing; none for
    // a style outside 0 to 5.
    static std::shared_ptr<rt::BitmapData> framedPicture(const rt::BitmapData& picture,
                                                         double width, double height, double style);
    static bool alternateFraming(const rt::BitmapData& picture);

    const std::shared_ptr<rt::Bitmap>& shownPicture() const { return shown_; }

private:
    std::shared_ptr<rt::Bitmap> shown_;
};

}  // namespace engine
