/*
 * Keeps a fixed list of adverts and swaps the shown one as a child sprite. The index and the shown
 * advert change together.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "host/vtgamewrapper/adservices/Advert.h"
#include "runtime/display/Sprite.h"

namespace host {

// A banner list shown one advert at a time, in the list's order, wrapping
// both ways.
class AdvertRotator : public rt::Sprite {
public:
    static std::shared_ptr<AdvertRotator> create(const std::vector<pugi::xml_node>& adverts,
                                                 std::shared_ptr<IURLHandler> urlHandler,
                                                 std::string gameId);

    // Takes any index: below zero means the last advert, past the end the first.
    void showAdvert(std::int32_t index);
    void nextAdvert() { showAdvert(currentIndex_ + 1); }
    void previousAdvert() { showAdvert(currentIndex_ - 1); }
    // Final: only create() fills the list, so a disposed rotator stays empty.
    void dispose();

    std::int32_t currentIndex() const { return currentIndex_; }
    const std::shared_ptr<Advert>& currentAdvert() const { return currentAdvert_; }
    const std::vector<std::shared_ptr<Advert>>& adverts() const { return adverts_; }

private:
    std::vector<std::shared_ptr<Advert>> adverts_;
    std::int32_t currentIndex_ = 0;
    // Null for an empty list and after dispose(); otherwise the entry of adverts_ at
    // currentIndex_.
    std::shared_ptr<Advert> currentAdvert_;
};

}  // namespace host
