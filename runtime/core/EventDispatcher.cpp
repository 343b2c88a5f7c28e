/*
 * Keeps each dispatcher's listeners and calls them by priority, and sends the frame event to its
 * listeners across all dispatchers. An entry is shared between its dispatcher's list, the global
 * registry if it listens for frames, and the snapshots of running dispatches, where its removed
 * flag gets it skipped. The registry also tracks live dispatchers, so a scope's listeners can be
 * found and dropped together.
 */
#include "runtime/core/EventDispatcher.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_set>

#include "runtime/core/Log.h"
#include "runtime/core/UncaughtErrors.h"

namespace rt {

struct FrameRegistry {
    struct Item {
        // Expires with the owner's alive_, so it must be tested before the raw owner pointer is
        // used.
        std::weak_ptr<int> alive;
        EventDispatcher* owner;
        std::shared_ptr<EventDispatcher::Entry> entry;
    };
    // Keyed by registration order, so the broadcast follows it.
    std::map<std::uint64_t, Item> items;
    std::unordered_set<EventDispatcher*> live;
    std::uint64_t nextOrder = 1;
    ListenerId nextId = 1;
};

namespace {
FrameRegistry& reg() {
    static FrameRegistry* r = new FrameRegistry;  // outlives static dispatchers
    return *r;
}
}  // namespace

EventDispatcher::EventDispatcher() : alive_(std::make_shared<int>(0)) { reg().live.insert(this); }

EventDispatcher::~EventDispatcher() {
    auto& r = reg();
    for (auto& e : entries_) {
        // A running dispatch may still hold this entry in its snapshot; the flag keeps it from
        // being called.
        e->removed = true;
        if (e->type == EventType::ENTER_FRAME) r.items.erase(e->order);
    }
    r.live.erase(this);
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Handler handler,
                                             bool useCapture, int priority) {
    auto& r = reg();
    auto e = std::make_shared<Entry>();
    e->id = r.nextId++;
    e->type = type;
    e->handler = std::make_shared<Handler>(std::move(handler));
    e->capture = useCapture;
    e->priority = priority;
    // The scope current at registration is stored: call() enters it again for the handler, and
    // revokeScope() finds the entry by it.
    e->scope = Scope::current();
    e->order = r.nextOrder++;
    // Duplicates are not looked for: adding one handler twice makes two entries with their own
    // ids, and both run.
    entries_.push_back(e);
    if (type == EventType::ENTER_FRAME) r.items[e->order] = {alive_, this, e};
    return e->id;
}

void EventDispatcher::removeIf(const std::function<bool(const Entry&)>& pred) {
    auto& r = reg();
    // Handlers go only once the list is settled: one may own this dispatcher.
    std::vector<std::shared_ptr<Entry>> gone;
    auto it =
        std::remove_if(entries_.begin(), entries_.end(), [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e)) return false;
            e->removed = true;
            if (e->type == EventType::ENTER_FRAME) r.items.erase(e->order);
            gone.push_back(e);
            return true;
        });
    entries_.erase(it, entries_.end());
}

void EventDispatcher::removeEventListener(ListenerId id) {
    removeIf([id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    removeIf([&type](const Entry& e) { return e.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    removeIf([](const Entry&) { return true; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::shared_ptr<Entry>& e) { return e->type == type; });
}

// An exception ends only the listener that threw it; it is reported here and the next listeners
// still run.
void EventDispatcher::call(Entry& e, Event& event) {
    ScopeGuard guard(e.scope);
    auto handler = e.handler;  // the entry may be removed while it runs
    try {
        (*handler)(event);
    } catch (...) {
        UncaughtErrors::report("listener for '" + event.type + "'");
    }
}

void EventDispatcher::invokeListeners(Event& event) {
    bool capturePhase = event.eventPhase == EventPhase::Capturing;
    // Listeners added during the dispatch are not in this copy and first run at the next one.
    std::vector<std::shared_ptr<Entry>> snap;
    for (auto& e : entries_) {
        if (e->type != event.type) continue;
        if (event.eventPhase == EventPhase::AtTarget ? e->capture : e->capture != capturePhase)
            continue;
        snap.push_back(e);
    }
    if (snap.empty()) return;
    // Added with priorities 0, 5, 0, the second runs first and the other two follow in the order
    // they were added.
    std::stable_sort(snap.begin(), snap.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    // A listener may destroy this dispatcher, so the loop checks a local weak pointer and reads no
    // member after a call.
    std::weak_ptr<int> alive = alive_;
    event.currentTarget = this;
    for (auto& e : snap) {
        if (e->removed || alive.expired()) continue;
        call(*e, event);
        if (event.immediateStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event.eventPhase = EventPhase::AtTarget;
    invokeListeners(event);
    event.eventPhase = EventPhase::None;
    return !event.isDefaultPrevented();
}

void EventDispatcher::broadcastEnterFrame() {
    auto& r = reg();
    std::vector<FrameRegistry::Item> snap;
    snap.reserve(r.items.size());
    for (auto& [order, item] : r.items) snap.push_back(item);
    // One event serves all frame listeners, and its stop flags are not checked, so no listener can
    // hold back the others. Priority plays no part either.
    Event ev(EventType::ENTER_FRAME);
    for (auto& item : snap) {
        if (item.entry->removed || item.alive.expired()) continue;
        ev.target = ev.currentTarget = item.owner;
        ev.eventPhase = EventPhase::AtTarget;
        auto keep = item.owner->keepAlive();
        call(*item.entry, ev);
    }
}

void EventDispatcher::revokeScope(ScopeId scope) {
    // Entries stored with scope 0 are never removed by this call.
    if (scope == 0) return;
    auto live = reg().live;  // removal can destroy handlers that own dispatchers
    for (auto* d : live) {
        // An earlier removal may have destroyed d, so the pointer is looked up by value before it
        // is followed.
        if (!reg().live.count(d)) continue;
        d->removeIf([scope](const Entry& e) { return e.scope == scope; });
    }
}

std::size_t EventDispatcher::heldBy(ScopeId scope) {
    std::size_t n = 0;
    // Counts listeners, not dispatchers: two on one dispatcher and one on another give 3.
    for (auto* d : reg().live)
        for (auto& e : d->entries_) n += e->scope == scope;
    return n;
}

std::size_t EventDispatcher::liveDispatchers() { return reg().live.size(); }

}  // namespace rt
