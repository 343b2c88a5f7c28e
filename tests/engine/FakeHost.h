#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/vtgameapi/VTGameAPI.h"
#include "host/vtgameapi/VTGameAPIClass.h"
#include "runtime/core/Value.h"
#include "runtime/module/ModuleRegistry.h"

namespace enginetest {

// A host as the game's API meets it: it reaches the API class only by name,
// answers host methods from a name-to-method table and records the commands.
class FakeHost {
public:
    struct Command {
        std::string name;
        std::string gameId;
        rt::ValueList args;
    };
    struct Call {
        std::string method;
        rt::ValueList args;
    };

    rt::ModuleClass& api = vtgameapi::VTGameAPIClass::get();
    std::vector<Command> commands;
    std::vector<Call> calls;
    // Runs inside the command callback, as the host's reaction.
    std::function<void(const Command&)> onCommand;
    std::shared_ptr<rt::ValueMap> methods = std::make_shared<rt::ValueMap>();

    // A fresh host over the same class.
    void clear() {
        commands.clear();
        calls.clear();
        onCommand = nullptr;
        methods = std::make_shared<rt::ValueMap>();
    }
    // A host method answering with a fixed value.
    void answer(const std::string& name, rt::Value result) {
        method(name, [result](const rt::ValueList&) { return result; });
    }
    void method(const std::string& name, std::function<rt::Value(const rt::ValueList&)> fn) {
        (*methods)[name] = rt::Value(rt::Callback([this, name, fn](const rt::ValueList& a) {
            calls.push_back({name, a});
            return fn(a);
        }));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : commands) out.push_back(c.name);
        return out;
    }

    rt::Value callback() {
        return rt::Value(rt::Callback([this](const rt::ValueList& a) -> rt::Value {
            Command c{a.at(0).toText(), a.at(1).toText(), a.at(2).list()};
            commands.push_back(c);
            if (onCommand) onCommand(c);
            return {};
        }));
    }

    // The host's order after loading the module.
    void bind(const std::string& platform = "googleplay") {
        api.setValue(vtgameapi::VTGameAPIClass::VALUE_PLATFORM, platform);
        api.setValue(vtgameapi::VTGameAPIClass::VALUE_PLAYER_NAME, "Guest");
        api.setValue(vtgameapi::VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(methods));
        api.call(vtgameapi::VTGameAPIClass::OP_CONTAINER_READY, {callback()});
        api.setValue(vtgameapi::VTGameAPIClass::VALUE_PLATFORM, platform);
        send(vtgameapi::VTGameAPI::MSG_SET_PLATFORM);
    }
    void send(const std::string& message) {
        api.call(vtgameapi::VTGameAPIClass::OP_ON_CONTAINER_MESSAGE,
                 {message, rt::ValueList{rt::Value(0)}});
    }
    void dispose() { api.call(vtgameapi::VTGameAPIClass::OP_DISPOSE, {}); }
};

}  // namespace enginetest
