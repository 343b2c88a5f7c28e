/*
 * Passes calls to a native extension through one bridge held in a static State, and relays the
 * extension's status events back to the game. initialize() makes the first call and then hooks
 * onStatus to the bridge's context. From there each status goes to the status callback first and
 * to the event handler's listeners second.
 */
#include "host/amazoninsights/AmazonInsightsExtension.h"

#include <memory>

#include "runtime/core/Scope.h"
#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

struct State {
    rt::ExtensionBridge bridge{AmazonInsightsExtension::EXTENSION_ID,
                               AmazonInsightsExtension::CONTEXT_TYPE};
    AmazonInsightsExtension::StatusCallback statusCallback;
    // reset() replaces this dispatcher, so a reference taken from eventHandler() is good only
    // until then.
    std::unique_ptr<rt::EventDispatcher> eventHandler = std::make_unique<rt::EventDispatcher>();
    std::shared_ptr<rt::ExtensionContext> listenedTo;
    rt::ListenerId listener = 0;
};

State& state() {
    static State s;
    return s;
}

void onStatus(rt::Event& event) {
    auto* status = dynamic_cast<rt::StatusEvent*>(&event);
    if (!status) return;
    std::string code = status->code, level = status->level;
    // The callback is copied before it runs, so it may set another callback from inside itself.
    if (auto callback = state().statusCallback) callback(code, level);
    rt::StatusEvent again(code, level);
    state().eventHandler->dispatchEvent(again);
}

}  // namespace

void AmazonInsightsExtension::initialize(const std::string& first, const std::string& second) {
    State& s = state();
    s.bridge.call("initialize", {rt::Value(first), rt::Value(second)});
    auto context = s.bridge.context();
    // Without a context there is nothing to listen to. The same context again means a repeated
    // initialize, and a second listener would deliver each status twice.
    if (!context || s.listenedTo == context) return;
    // The bridge lives as long as the host: its listener must not go with
    // the game module that happened to call initialize.
    rt::ScopeGuard hostScope(0);
    s.listener = context->addEventListener(rt::EventType::STATUS, onStatus);
    s.listenedTo = context;
}

void AmazonInsightsExtension::loadVariations(const std::string& project) {
    state().bridge.call("loadVariations", {rt::Value(project)});
}

bool AmazonInsightsExtension::isVariationLoaded(const std::string& project) {
    auto answer = state().bridge.call("isVariationLoaded", {rt::Value(project)});
    return answer && *answer == rt::Value(true);
}

std::optional<std::string> AmazonInsightsExtension::getVariationVariable(
    const std::string& project, const std::string& name, const std::string& fallback) {
    // The fallback is an argument for the extension and is not used here, so a call without an
    // answer gives nullopt, not the fallback.
    auto answer = state().bridge.call("getVariationVariable",
                                      {rt::Value(project), rt::Value(name), rt::Value(fallback)});
    if (!answer || answer->isNone()) return std::nullopt;
    return answer->toText();
}

void AmazonInsightsExtension::recordCustomEvent(const std::string& name) {
    state().bridge.call("recordCustomEvent", {rt::Value(name)});
}

void AmazonInsightsExtension::setStatusCallback(StatusCallback callback) {
    state().statusCallback = std::move(callback);
}

rt::EventDispatcher& AmazonInsightsExtension::eventHandler() { return *state().eventHandler; }

void AmazonInsightsExtension::reset() {
    State& s = state();
    // The listener has to go first: the assignment below discards the context and the id needed to
    // remove it.
    if (s.listenedTo) s.listenedTo->removeEventListener(s.listener);
    s = State{};
}

}  // namespace host
