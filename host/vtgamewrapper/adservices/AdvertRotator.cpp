/*
 * Makes the adverts of a list and keeps at most one of them on display. Stepping either way goes
 * through showAdvert(), which does the wrapping.
 */
#include "host/vtgamewrapper/adservices/AdvertRotator.h"

#include "host/VTGameWrapper.h"

namespace host {

std::shared_ptr<AdvertRotator> AdvertRotator::create(const std::vector<pugi::xml_node>& adverts,
                                                     std::shared_ptr<IURLHandler> urlHandler,
                                                     std::string gameId) {
    auto rotator = std::make_shared<AdvertRotator>();
    // Each advert starts loading its picture here, not when it is first shown.
    for (const auto& element : adverts)
        rotator->adverts_.push_back(Advert::create(element, urlHandler, gameId));
    rotator->showAdvert(0);
    return rotator;
}

void AdvertRotator::showAdvert(std::int32_t index) {
    if (adverts_.empty()) return;
    const auto count = std::int32_t(adverts_.size());
    // With three adverts, -1 shows 2 and 3 shows 0. This is no modulo: 7 also shows 0.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    if (currentAdvert_) removeChild(currentAdvert_);
    currentIndex_ = index;
    currentAdvert_ = adverts_[std::size_t(index)];
    addChild(currentAdvert_);
}

void AdvertRotator::dispose() {
    VTGameWrapper::textDebug("disposing ad rotator");
    if (parent()) parent()->removeChild(this);
    if (currentAdvert_) removeChild(currentAdvert_);
    currentAdvert_.reset();
    // With the list empty, later showAdvert() calls return at once.
    adverts_.clear();
    currentIndex_ = 0;
}

}  // namespace host
