/*
 * Maps the names the host uses onto the static members of VTGameAPI, one small function per value
 * or operation. The table is built on the first get() and shared by every later caller. Its
 * functions capture nothing and ask VTGameAPI anew at each call, so the table holds no copy of a
 * value that could go stale.
 */
#include "host/vtgameapi/VTGameAPIClass.h"

#include "host/vtgameapi/VTGameAPI.h"

namespace vtgameapi {

rt::ModuleClass& VTGameAPIClass::get() {
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c(VTGameAPI::FULL_NAME);
        c.defineValue(
            VALUE_PLATFORM, [] { return VTGameAPI::platform(); },
            [](const rt::Value& v) { VTGameAPI::setPlatform(v); });
        c.defineValue(
            VALUE_PLAYER_NAME, [] { return VTGameAPI::playerName(); },
            [](const rt::Value& v) { VTGameAPI::setPlayerName(v); });
        c.defineValue(
            VALUE_WRAPPER_API, [] { return VTGameAPI::wrapperAPI(); },
            [](const rt::Value& v) { VTGameAPI::setWrapperAPI(v); });
        c.defineValue(
            VALUE_GAME_HANDLES_BACK_BUTTON,
            [] { return rt::Value(VTGameAPI::gameHandlesBackButton()); },
            [](const rt::Value& v) { VTGameAPI::setGameHandlesBackButton(v.toBool()); });
        c.defineValue(
            VALUE_VERSION, [] { return rt::Value(VTGameAPI::VERSION); }, nullptr);
        c.defineOperation(OP_CONTAINER_READY, [](const rt::ValueList& a) {
            VTGameAPI::containerReady(a.empty() ? rt::Value() : a[0]);
            return rt::Value();
        });
        c.defineOperation(OP_ON_CONTAINER_MESSAGE, [](const rt::ValueList& a) {
            // A message whose first argument is missing or not text is dropped here. The second
            // argument holds the message's own arguments; without it the handler gets an empty
            // list.
            if (a.empty() || !a[0].isText()) return rt::Value();
            VTGameAPI::onContainerMessage(a[0].text(),
                                          a.size() > 1 ? a[1].list() : rt::ValueList{});
            return rt::Value();
        });
        c.defineOperation(OP_DISPOSE, [](const rt::ValueList&) {
            VTGameAPI::dispose();
            return rt::Value();
        });
        return c;
    }();
    return cls;
}

}  // namespace vtgameapi
