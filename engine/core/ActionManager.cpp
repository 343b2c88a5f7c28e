/*
 * Runs action strings against a handler table kept per Context. doAction splits the string into
 * pieces, runPiece substitutes values and finds the handlers by name, and bindArgs converts the
 * texts to what each handler's signature asks for. Exceptions from binding or from a handler climb
 * to doAction, which logs them and gives up the rest of the string. A name without handlers is
 * only traced, and the string goes on.
 */
#include "engine/core/ActionManager.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/Context.h"
#include "engine/core/Utility.h"
#include "runtime/core/Log.h"
#include "runtime/core/TextSplit.h"

namespace engine {
namespace {

struct Registration {
    ActionHandlerId id;
    ActionSignature signature;
    ActionHandler handler;
    // Tells a dispatch already looping over its copied list that this entry was unregistered
    // meanwhile.
    bool removed = false;
};

struct ActionTable {
    // Entries are shared so that a handler which unregisters itself stays alive until its call
    // returns.
    std::map<std::string, std::vector<std::shared_ptr<Registration>>> handlers;
    // One counter serves all names, so ids are unique across the table and 0 is never given out.
    ActionHandlerId nextId = 1;
};

ActionTable& table() { return Context::current().slot<ActionTable>(); }

struct ActionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

rt::ValueList bindArgs(const std::string& name, const ActionSignature& sig,
                       const std::vector<std::string>& fields) {
    // The first field is the action name: "hit,3,4" has three fields and two arguments.
    std::size_t given = fields.size() - 1;
    std::size_t required = 0;
    for (const auto& p : sig.params)
        if (!p.optional) ++required;
    // With one required and one optional parameter, three arguments are refused as "takes 1 to 2
    // arguments, given 3".
    if (given < required || (given > sig.params.size() && !sig.openEnd))
        throw ActionError("action " + name + " takes " + std::to_string(required) +
                          (sig.openEnd ? " or more"
                                       : (sig.params.size() > required
                                              ? " to " + std::to_string(sig.params.size())
                                              : std::string())) +
                          " arguments, given " + std::to_string(given));
    rt::ValueList args;
    for (std::size_t i = 0; i < sig.params.size(); ++i) {
        const ActionParam& p = sig.params[i];
        // Defaults are filled by position while the check above compares only totals, so optional
        // parameters must come after the required ones.
        if (i >= given) {
            args.push_back(p.fallback);
            continue;
        }
        const std::string& f = fields[i + 1];
        switch (p.type) {
            case ActionParam::Type::Text:
                args.emplace_back(f);
                break;
            case ActionParam::Type::Number:
                args.emplace_back(rt::parseNumber(f));
                break;
            case ActionParam::Type::Flag:
                // Any non-empty text counts as true, "0" and "false" included.
                args.emplace_back(!f.empty());
                break;
        }
    }
    // Runs only for an open-ended signature: with two parameters and four arguments, fields 3 and
    // 4 are added as texts.
    for (std::size_t i = sig.params.size(); i < given; ++i) args.emplace_back(fields[i + 1]);
    return args;
}

void runPiece(const std::string& piece) {
    // Substitution comes before the comma split, so a comma inside a substituted value separates
    // arguments.
    std::vector<std::string> fields = rt::splitText(Utility::replaceText(piece), ',');
    const std::string& name = fields[0];
    auto it = table().handlers.find(name);
    // Unregistering the last handler leaves an empty list under its name, so both cases mean
    // unhandled.
    if (it == table().handlers.end() || it->second.empty()) {
        rt::trace(std::string(ActionManager::UNHANDLED_ACTION) + " " + name);
        return;
    }
    // A snapshot: a handler added now waits for the next action; one removed
    // now is skipped.
    auto snapshot = it->second;
    for (const auto& reg : snapshot) {
        if (reg->removed) continue;
        // Bound anew for each handler, since signatures under one name may differ. A refused count
        // throws here, after earlier handlers have already run, and the later ones are not
        // reached.
        rt::ValueList args = bindArgs(name, reg->signature, fields);
        reg->handler(args);
    }
}

}  // namespace

ActionHandlerId ActionManager::registerAction(const std::string& name, ActionSignature signature,
                                              ActionHandler handler) {
    auto& t = table();
    auto reg = std::make_shared<Registration>(
        Registration{t.nextId++, std::move(signature), std::move(handler)});
    t.handlers[name].push_back(reg);
    return reg->id;
}

ActionHandlerId ActionManager::registerAction(const std::string& name,
                                              std::function<void()> handler) {
    // The empty signature accepts no arguments, so "name,1" is refused for such a handler.
    return registerAction(name, ActionSignature{},
                          [h = std::move(handler)](const rt::ValueList&) { h(); });
}

void ActionManager::unregister(const std::string& name, ActionHandlerId id) {
    auto it = table().handlers.find(name);
    if (it == table().handlers.end()) return;
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end(); ++r) {
        if ((*r)->id == id) {
            (*r)->removed = true;
            // Erasing invalidates the iterator, so the loop must end here; ids are unique, so
            // there is no second match to look for.
            list.erase(r);
            return;
        }
    }
}

bool ActionManager::hasHandler(const std::string& name) {
    auto it = table().handlers.find(name);
    return it != table().handlers.end() && !it->second.empty();
}

bool ActionManager::doAction(const std::string& actions) {
    // ";" splits before substitution, so a ";" inside a value stays put.
    for (const std::string& piece : rt::splitText(actions, ';')) {
        // Nothing is rolled back: if the second of three pieces fails, the first keeps its effect,
        // the third never runs and the result is false.
        try {
            runPiece(piece);
        } catch (const std::exception& e) {
            rt::logError("Action string \"" + actions + "\" stopped: " + e.what());
            return false;
        } catch (...) {
            rt::logError("Action string \"" + actions + "\" stopped: unknown error");
            return false;
        }
    }
    return true;
}

}  // namespace engine
