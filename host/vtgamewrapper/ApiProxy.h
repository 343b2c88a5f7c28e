#pragma once
#include <string>

#include "runtime/core/Value.h"
#include "runtime/module/CodeModule.h"

namespace host {

// The host's handle on the game's API class, reached by name inside the
// loaded module. Making one hands the command callback to the game.
class ApiProxy {
public:
    static constexpr const char* CONTAINER_READY = "__containerReady";
    static constexpr const char* ON_CONTAINER_MESSAGE = "__onContainerMessage";
    static constexpr const char* DISPOSE = "__dispose";

    ApiProxy(rt::ModuleClassRef apiClass, rt::Value callback);

    void notifyGame(const std::string& message) const;
    void dispose() const;

    const rt::ModuleClassRef& apiClass() const { return apiClass_; }

private:
    rt::ModuleClassRef apiClass_;
    rt::Value callback_;
};

}  // namespace host
