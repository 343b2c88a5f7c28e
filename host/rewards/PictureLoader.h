#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Stage;
}

namespace host {

// Shows a picture packaged with the host (a path under the application
// folder). The picture arrives on a later turn: "complete" when shown,
// "ioError" (a TextEvent naming the file) when it cannot be read; the
// loader then stays empty. A new load replaces the one in hand.
class PictureLoader : public rt::Sprite {
public:
    static std::shared_ptr<PictureLoader> create() { return std::make_shared<PictureLoader>(); }

    void load(const std::string& path, bool smoothing = true);
    const std::string& path() const { return path_; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }

private:
    void finish(std::uint64_t generation, bool smoothing);

    std::string path_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::uint64_t generation_ = 0;
};

}  // namespace host
