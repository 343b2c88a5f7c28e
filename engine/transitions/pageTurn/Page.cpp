/*
 * Builds the horizontal chain by recursion: create() builds a strip, whose build() asks
 * makeChild() for the next index until PageStrip stops it.
 */
#include "engine/transitions/pageTurn/Page.h"

namespace engine {

std::shared_ptr<Page> Page::create(std::shared_ptr<rt::BitmapData> oldPicture,
                                   std::shared_ptr<rt::BitmapData> newPicture, int index) {
    auto strip = std::make_shared<Page>(std::move(oldPicture), std::move(newPicture), index);
    // build() calls the virtual makeChild(), which the base constructor could not dispatch to
    // Page.
    strip->build();
    return strip;
}

Page::Page(std::shared_ptr<rt::BitmapData> oldPicture, std::shared_ptr<rt::BitmapData> newPicture,
           int index)
    : PageStrip(false, std::move(oldPicture), std::move(newPicture), index) {}

std::shared_ptr<PageStrip> Page::makeChild() const { return create(old_, new_, index_ + 1); }

}  // namespace engine
