#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Scope.h"

namespace rt {

using ListenerId = std::uint64_t;

// Listeners are identified by the id addEventListener returns. Dispatch runs
// over a snapshot: a listener removed during a dispatch is not called, one
// added waits for the next dispatch. A throwing listener is logged and the
// others still run.
//
// Listeners of ENTER_FRAME are also entered in a process-wide list so that
// the loop broadcasts the frame to every one of them, on stage or not.
class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const std::string& type, Handler handler, bool useCapture = false,
                                int priority = 0);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

    // Returns false when a listener prevented the default.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Runs this object's own listeners for the event's current phase.
    void invokeListeners(Event& event);
    // An owner reference held while the frame broadcast calls this object's
    // listener, so a listener may drop its own object (none by default).
    virtual std::shared_ptr<void> keepAlive() { return nullptr; }

    // Calls every ENTER_FRAME listener in the process, in registration order.
    static void broadcastEnterFrame();
    // Removes every listener registered under the scope, across all dispatchers.
    static void revokeScope(ScopeId scope);
    // Listeners registered under the scope, across all dispatchers.
    static std::size_t heldBy(ScopeId scope);
    static std::size_t liveDispatchers();

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Handler> handler;
        bool capture;
        int priority;
        ScopeId scope;
        std::uint64_t order;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<int> alive_;

    void removeIf(const std::function<bool(const Entry&)>& pred);
    static void call(Entry& e, Event& event);
    friend struct FrameRegistry;
};

}  // namespace rt
