/*
 * Passes script actions and direct calls on to the registered external APIs, and opens web
 * addresses. The single instance and the opener share one Context slot, so resetting the context
 * drops both. Commands go to every API in the order they were added, while translations and paths
 * stop at the first API that gives an answer. Opening an address also records a statistic, whether
 * or not it succeeded.
 */
#include "engine/ExternalAPIManager.h"

#include <stdexcept>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/StatsManager.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Utility.h"
#include "runtime/core/Log.h"
#include "runtime/os/LinkOpener.h"

namespace engine {
namespace {

struct Registry {
    std::unique_ptr<ExternalAPIManager> instance;
    ExternalAPIManager::Opener opener;
};

Registry& registry() { return Context::current().slot<Registry>(); }

std::vector<std::string> texts(const rt::ValueList& args, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < args.size(); ++i) out.push_back(args[i].toText());
    return out;
}

}  // namespace

ExternalAPIManager& ExternalAPIManager::create() {
    auto& r = registry();
    if (!r.instance) {
        r.instance = std::make_unique<ExternalAPIManager>();
        // The actions below hold this bare pointer, so they must not be run once the registry slot
        // that owns the instance is gone.
        ExternalAPIManager* self = r.instance.get();
        ActionManager::registerAction(
            ACTION_OPEN_URL,
            ActionSignature{
                {ActionParam::text(), ActionParam::optionalText(ExternalAPIBase::UNDEFINED)}},
            [self](const rt::ValueList& a) { self->openURL(a[0].text(), a[1].text()); });
        ActionSignature call{
            {ActionParam::text(), ActionParam::optionalText(ExternalAPIBase::UNDEFINED)}, true};
        for (const char* name : {ACTION_EXTERNAL_API_CALL, ACTION_EXTERNAL_API_CALL_UPPER})
            ActionManager::registerAction(name, call, [self](const rt::ValueList& a) {
                // Arguments from index 2 on travel as the extra list: a call with (name, arg, x,
                // y) passes {x, y}, and one with two arguments passes an empty list.
                self->doAction(a[0].text(), a[1].text(), texts(a, 2));
            });
        ActionSignature page{{ActionParam::text()}, true};
        for (const char* name :
             {ACTION_EXTERNAL_INTERFACE_CALL, ACTION_EXTERNAL_INTERFACE_CALL_UPPER})
            ActionManager::registerAction(name, page, [self](const rt::ValueList& a) {
                self->externalInterfaceCall(a[0].text(), texts(a, 1));
            });
    }
    return *r.instance;
}

ExternalAPIManager* ExternalAPIManager::REFERENCE() { return registry().instance.get(); }

void ExternalAPIManager::setOpener(Opener opener) { registry().opener = std::move(opener); }

ExternalAPIManager::ExternalAPIManager() = default;

// Null is ignored, so the loops over the list can call each entry unchecked. Adding the same API
// twice makes it receive each command twice.
void ExternalAPIManager::addAPI(std::shared_ptr<ExternalAPIBase> api) {
    if (api) apis_.push_back(std::move(api));
}

void ExternalAPIManager::doAction(const std::string& name, const std::string& arg,
                                  const std::vector<std::string>& more) {
    // A copy: an API may add another while it is being called.
    auto list = apis_;
    for (const auto& api : list) api->doAction(name, arg, more);
}

// An empty string from an API means it has no translation; when none has one, the text comes back
// unchanged.
std::string ExternalAPIManager::translateText(const std::string& text) {
    auto list = apis_;
    for (const auto& api : list) {
        std::string t = api->translateText(text);
        if (!t.empty()) return t;
    }
    return text;
}

// Here NO_PATH is the sign for no answer, so an empty path from an API counts as an answer and
// ends the search.
std::string ExternalAPIManager::resolveUpdatePath(const std::string& path) {
    auto list = apis_;
    for (const auto& api : list) {
        std::string p = api->resolveUpdatePath(path);
        if (p != ExternalAPIBase::NO_PATH) return p;
    }
    return path;
}

// The opener gets the address after text replacement, but a success is recorded under the address
// as it was passed in. A refusal, a failure or a standard exception from the opener is recorded as
// a blocked link instead, and no such exception reaches the caller.
void ExternalAPIManager::openURL(const std::string& address, const std::string& source) {
    std::string target = Utility::replaceText(address);
    bool opened = false;
    try {
        auto& opener = registry().opener;
        opened = opener ? opener(target) : defaultOpener(target);
    } catch (const std::exception& e) {
        rt::logError(std::string("openURL failed: ") + e.what());
        opened = false;
    }
    if (opened)
        StatsManager::record(source, address);
    else
        StatsManager::record(GameState::getText("host"), BLOCKED_LINKS);
}

bool ExternalAPIManager::defaultOpener(const std::string& address) {
    // No shell, allowed schemes only; a refused address is a failed open.
    std::string why = rt::LinkOpener::refusal(address);
    if (!why.empty()) {
        rt::logWarn("openURL refused: " + why);
        return false;
    }
    return rt::LinkOpener::open(address);
}

void ExternalAPIManager::externalInterfaceCall(const std::string& function,
                                               const std::vector<std::string>& args) {
    // Four or more arguments end the call silently; zero to three reach the throw.
    if (args.size() > 3) return;
    throw std::runtime_error("externalInterfaceCall " + function + ": no web page embeds the game");
}

}  // namespace engine
