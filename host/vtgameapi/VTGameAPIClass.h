#pragma once
#include "runtime/module/ModuleRegistry.h"

namespace vtgameapi {

// VTGameAPI as the host reaches it through the module's registry: its
// class-level values and its three host operations, by name. The names of
// the operations exist only as strings here.
class VTGameAPIClass {
public:
    static constexpr const char* VALUE_PLATFORM = "platform";
    static constexpr const char* VALUE_PLAYER_NAME = "playerName";
    static constexpr const char* VALUE_WRAPPER_API = "wrapperAPI";
    static constexpr const char* VALUE_GAME_HANDLES_BACK_BUTTON = "gameHandlesBackButton";
    static constexpr const char* VALUE_VERSION = "VERSION";
    static constexpr const char* OP_CONTAINER_READY = "__containerReady";
    static constexpr const char* OP_ON_CONTAINER_MESSAGE = "__onContainerMessage";
    static constexpr const char* OP_DISPOSE = "__dispose";

    // The one entry for com.vantorra.vtgameapi.VTGameAPI.
    static rt::ModuleClass& get();
};

}  // namespace vtgameapi
