#pragma once
#include <memory>

#include "engine/transitions/pageTurn/PageStrip.h"

namespace engine {

// The strip chain of a page turned across (the spine is the picture's vertical centre line).
class Page : public PageStrip {
public:
    static std::shared_ptr<Page> create(std::shared_ptr<rt::BitmapData> oldPicture,
                                        std::shared_ptr<rt::BitmapData> newPicture, int index = 0);
    Page(std::shared_ptr<rt::BitmapData> oldPicture, std::shared_ptr<rt::BitmapData> newPicture,
         int index = 0);

protected:
    std::shared_ptr<PageStrip> makeChild() const override;
};

}  // namespace engine
