#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace host {

// Shows one picture fetched from an address a list or a server gave, or
// packaged with the host: an http(s) address or a name inside the
// application's folder (no ".."). The
// bytes are only ever decoded as a picture. "complete" or "ioError" (a
// TextEvent with the reason) follows on a later turn; the picture shown
// stays until the next one has arrived.
class PictureLoader : public rt::Sprite {
public:
    static std::shared_ptr<PictureLoader> create() { return std::make_shared<PictureLoader>(); }

    void load(const std::string& address, bool smoothing = true);
    // The address last asked for.
    const std::string& path() const { return path_; }
    // A load in flight is dropped; the picture shown stays.
    void close() { ++generation_; }

    const std::shared_ptr<rt::Bitmap>& content() const { return content_; }
    // The picture's own size; 0 before one has arrived.
    double pictureWidth() const;
    double pictureHeight() const;

private:
    std::uint64_t generation_ = 0;
    std::string path_;
    std::shared_ptr<rt::Bitmap> content_;
};

}  // namespace host
