/*
 * Records one listener added to a VTGameAPI so that it can be found again and removed.
 */
#include "host/vtgameapi/ListenerContainer.h"

#include "host/vtgameapi/VTGameAPI.h"

namespace vtgameapi {

Listener makeListener(std::function<void(rt::Event&)> fn) {
    return std::make_shared<const std::function<void(rt::Event&)>>(std::move(fn));
}

ListenerContainer::ListenerContainer(std::weak_ptr<VTGameAPI> target, std::string type,
                                     Listener listener, bool useCapture)
    : target_(std::move(target)),
      type_(std::move(type)),
      listener_(std::move(listener)),
      useCapture_(useCapture) {}

// Compares the listener by pointer: two makeListener calls with the same lambda give different
// listeners.
bool ListenerContainer::equals(const std::string& type, const Listener& listener,
                               bool useCapture) const {
    return type_ == type && listener_ == listener && useCapture_ == useCapture;
}

// The fields are cleared last because the removal takes them by reference. A second call finds no
// target and does nothing.
void ListenerContainer::dispose() {
    if (auto target = target_.lock(); target && target->hasEventListener(type_))
        target->removeSuperListener(type_, listener_, useCapture_);
    target_.reset();
    listener_.reset();
    type_.clear();
}

}  // namespace vtgameapi
