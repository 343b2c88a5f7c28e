/*
 * Builds the chain along y; create() and makeChild() call each other through build(), raising the
 * index until PageStrip stops.
 */
#include "engine/transitions/pageTurn/PageV.h"

namespace engine {

std::shared_ptr<PageV> PageV::create(std::shared_ptr<rt::BitmapData> oldPicture,
                                     std::shared_ptr<rt::BitmapData> newPicture, int index) {
    auto strip = std::make_shared<PageV>(std::move(oldPicture), std::move(newPicture), index);
    // Strips have to come from create(): the constructor alone leaves them without faces or a
    // child.
    strip->build();
    return strip;
}

PageV::PageV(std::shared_ptr<rt::BitmapData> oldPicture, std::shared_ptr<rt::BitmapData> newPicture,
             int index)
    : PageStrip(true, std::move(oldPicture), std::move(newPicture), index) {}

std::shared_ptr<PageStrip> PageV::makeChild() const { return create(old_, new_, index_ + 1); }

}  // namespace engine
