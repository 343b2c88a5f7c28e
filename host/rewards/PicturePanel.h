#pragma once
#include <memory>
#include <string>

#include "host/vtgamewrapper/adservices/PictureLoader.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Sprite.h"

namespace host {

// A picture that stands in for a partner's screen: the one for the host's
// orientation, at (0, 0). A tap anywhere over the screen closes it, so a
// picture that could not be loaded never leaves the game covered.
class PicturePanel : public rt::Sprite {
public:
    PicturePanel(const std::string& landscapePicture, const std::string& portraitPicture,
                 const rt::Rectangle& screen);
    ~PicturePanel() override;

    // Puts the picture in; once the panel is in shared ownership.
    void start();
    // Hidden, off its parent and deaf to taps.
    void dispose();

    const std::shared_ptr<PictureLoader>& loader() const { return loader_; }
    bool disposed() const { return disposed_; }

private:
    std::shared_ptr<PictureLoader> loader_;
    rt::ListenerId tap_ = 0;
    bool disposed_ = false;
};

}  // namespace host
