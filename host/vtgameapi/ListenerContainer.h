#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Event.h"

namespace vtgameapi {

class VTGameAPI;

// A listener is known by its identity, as the dispatcher's callers expect:
// the same shared function added twice is one registration.
using Listener = std::shared_ptr<const std::function<void(rt::Event&)>>;
Listener makeListener(std::function<void(rt::Event&)> fn);

// One listener added through the API, kept so that the host's dispose can
// take it off again.
class ListenerContainer {
public:
    ListenerContainer(std::weak_ptr<VTGameAPI> target, std::string type, Listener listener,
                      bool useCapture);

    bool equals(const std::string& type, const Listener& listener, bool useCapture) const;
    // Takes the listener off its dispatcher (when that still has a listener
    // of this type) and clears the record.
    void dispose();

    const std::string& type() const { return type_; }
    const Listener& listener() const { return listener_; }
    bool useCapture() const { return useCapture_; }

private:
    std::weak_ptr<VTGameAPI> target_;
    std::string type_;
    Listener listener_;
    bool useCapture_;
};

}  // namespace vtgameapi
