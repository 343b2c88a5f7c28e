#pragma once
#include <memory>

#include "engine/transitions/pageTurn/PageStrip.h"

namespace engine {

// The strip chain of a page turned down (the spine is the picture's horizontal centre line).
class PageV : public PageStrip {
public:
    static std::shared_ptr<PageV> create(std::shared_ptr<rt::BitmapData> oldPicture,
                                         std::shared_ptr<rt::BitmapData> newPicture, int index = 0);
    PageV(std::shared_ptr<rt::BitmapData> oldPicture, std::shared_ptr<rt::BitmapData> newPicture,
          int index = 0);

protected:
    std::shared_ptr<PageStrip> makeChild() const override;
};

}  // namespace engine
