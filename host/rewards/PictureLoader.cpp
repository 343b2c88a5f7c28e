/*
 * Loads a picture in two steps: load notes the path and queues finish on the loop, and finish
 * reads, decodes and shows the picture, then dispatches the outcome. The generation number ties
 * each queued step to its load.
 */
#include "host/rewards/PictureLoader.h"

#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"
#include "runtime/display/BitmapData.h"
#include "runtime/files/Files.h"

namespace host {

void PictureLoader::load(const std::string& path, bool smoothing) {
    path_ = path;
    const std::uint64_t generation = ++generation_;
    // Weak, so that a queued load does not keep a dropped loader alive; if the loader is gone, the
    // task does nothing.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    rt::Loop::instance().later([weak, generation, smoothing] {
        if (auto self = std::static_pointer_cast<PictureLoader>(weak.lock()))
            self->finish(generation, smoothing);
    });
}

void PictureLoader::finish(std::uint64_t generation, bool smoothing) {
    // Two loads in one turn take generations 1 and 2; the first task then finds 2 and stops, so
    // only the second dispatches an event.
    if (generation != generation_) return;
    std::shared_ptr<rt::BitmapData> data;
    if (auto bytes = rt::Files::readFile(rt::Files::Dir::Application, path_))
        data = rt::BitmapData::decode(bytes->data(), bytes->size(), path_);
    if (!data) {
        rt::TextEvent e(rt::EventType::IO_ERROR, "cannot load picture " + path_);
        dispatchEvent(e);
        return;
    }
    if (picture_) removeChild(picture_);
    picture_ = rt::Bitmap::create(data, smoothing);
    addChild(picture_);
    rt::Event e(rt::EventType::COMPLETE);
    dispatchEvent(e);
}

}  // namespace host
