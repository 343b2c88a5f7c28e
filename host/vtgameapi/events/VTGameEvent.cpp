/*
 * Builds, copies and prints the events of the host link.
 */
#include "host/vtgameapi/events/VTGameEvent.h"

namespace vtgameapi {

VTGameEvent::VTGameEvent(std::string type, bool bubbles, bool cancelable)
    : rt::Event(std::move(type), bubbles, cancelable) {}

// The copy is made from the three constructor arguments alone; eventPhase is not carried over, so
// a copy starts in the phase of a new event.
std::unique_ptr<VTGameEvent> VTGameEvent::clone() const {
    return std::make_unique<VTGameEvent>(type, bubbles, cancelable);
}

std::string VTGameEvent::toString() const {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "[VTGameEvent type=\"" + type + "\" bubbles=" + flag(bubbles) +
           " cancelable=" + flag(cancelable) +
           " eventPhase=" + std::to_string(static_cast<int>(eventPhase)) + "]";
}

}  // namespace vtgameapi
