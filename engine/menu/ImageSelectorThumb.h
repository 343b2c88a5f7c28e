#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace engine {

// One picture of a gallery row. The row is one choice through a shared
// game variable: a thumbnail is selected while the variable holds its value.
class ImageSelectorThumb : public rt::Sprite {
public:
    static constexpr const char* MY_VALUE = "My value:";
    static constexpr const char* SELECTED_IMAGE_ID = "selectedImageId";
    static constexpr double OFF_ALPHA = 0.8;
    static constexpr double ON_ALPHA = 0;

    ImageSelectorThumb(std::shared_ptr<rt::BitmapData> picture, std::string varName,
                       std::string value);
    static std::shared_ptr<ImageSelectorThumb> create(std::shared_ptr<rt::BitmapData> picture,
                                                      std::string varName, std::string value);

    void select();
    void update();
    void mouseOver();
    void mouseOut();
    // Stops answering the pointer.
    void dispose();

    bool selected() const { return selected_; }
    bool on() const { return on_; }
    const std::string& value() const { return value_; }
    const std::string& varName() const { return varName_; }
    std::int32_t sceneId = 0;
    const std::shared_ptr<rt::Shape>& cover() const { return cover_; }

private:
    void setOn(bool on);
    bool variableMatches() const;

    std::string varName_;
    std::string value_;
    bool selected_ = false;
    bool on_ = false;
    bool disposed_ = false;
    std::shared_ptr<rt::BitmapData> picture_;
    std::shared_ptr<rt::Bitmap> bitmap_;
    std::shared_ptr<rt::Shape> cover_;
};

using ImageSelectorThumbPtr = std::shared_ptr<ImageSelectorThumb>;

}  // namespace engine
