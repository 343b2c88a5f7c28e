/*
 * Fetches the bytes at an address, decodes them and swaps the picture in as a child, then
 * dispatches complete or ioError. A counter shared by load and close decides whether an answer
 * still counts.
 */
#include "host/vtgamewrapper/adservices/PictureLoader.h"

#include "runtime/core/Event.h"
#include "runtime/display/BitmapData.h"
#include "runtime/net/Fetch.h"

namespace host {

void PictureLoader::load(const std::string& address, bool smoothing) {
    path_ = address;
    // If one load holds 1 and a second raises the counter to 2, the first answer finds them
    // unequal and ends without any event.
    const std::uint64_t generation = ++generation_;
    // Weak, so a fetch under way does not keep the loader alive; shared_from_this needs a loader
    // owned by a shared pointer, as create gives.
    std::weak_ptr<PictureLoader> weak = std::static_pointer_cast<PictureLoader>(shared_from_this());
    rt::Fetch::get(address, [weak, generation, address, smoothing](std::optional<rt::Bytes> bytes,
                                                                   const std::string& why) {
        auto self = weak.lock();
        // A loader that has gone, or a load replaced since, takes nothing.
        if (!self || self->generation_ != generation) return;
        std::shared_ptr<rt::BitmapData> picture;
        if (bytes) picture = rt::BitmapData::decode(bytes->data(), bytes->size(), address);
        if (!picture) {
            self->dispatchEvent(rt::TextEvent(rt::EventType::IO_ERROR,
                                              address + ": " + (bytes ? "not a picture" : why)));
            return;
        }
        if (self->content_) self->removeChild(self->content_);
        self->content_ = rt::Bitmap::create(picture, smoothing);
        self->addChild(self->content_);
        self->dispatchEvent(rt::Event(rt::EventType::COMPLETE));
    });
}

double PictureLoader::pictureWidth() const {
    return content_ && content_->bitmapData() ? content_->bitmapData()->width() : 0;
}

double PictureLoader::pictureHeight() const {
    return content_ && content_->bitmapData() ? content_->bitmapData()->height() : 0;
}

}  // namespace host
