// The game module's entry: its size and frame rate, its root, and the
// classes a host or the standalone runner reaches by name.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/Preloader.h"
#include "engine/core/DataXML.h"
#include "engine/externalAPIs/ExternalTabletAPI.h"
#include "engine/module/GameRoot.h"
#include "host/vtgameapi/VTGameAPIClass.h"
#include "runtime/module/ModuleRegistry.h"

namespace {

// Weak, so that this module-wide variable does not keep the root alive. Once the root is gone the
// values below read false.
std::weak_ptr<engine::GameRoot> g_root;

rt::SimpleModuleClass& dataXMLClass() {
    // Built on the first call and kept, so the pointer findClass gives out refers to the same
    // object each time.
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c("engine.DataXML");
        c.defineOperation("overrideConfig", [](const rt::ValueList& a) {
            // Any other number of arguments answers false and changes nothing.
            if (a.size() != 3) return rt::Value(false);
            engine::DataXML::overrideConfig(a[0].toText(), a[1].toText(), a[2].toText());
            return rt::Value(true);
        });
        return c;
    }();
    return cls;
}

rt::SimpleModuleClass& hostAdapterClass() {
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c("engine.ExternalTabletAPI");
        // The standalone runner's answer to quitGame, a callback.
        c.defineOperation("runStandalone", [](const rt::ValueList& a) {
            if (a.size() != 1 || !a[0].isCallback()) return rt::Value(false);
            // The closure holds its own copy of the callback, because the argument list is only a
            // reference belonging to this call.
            rt::Value quit = a[0];
            engine::ExternalTabletAPI::runStandalone([quit] { quit.call({}); });
            return rt::Value(true);
        });
        return c;
    }();
    return cls;
}

rt::SimpleModuleClass& gameStateClass() {
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c("engine.GameState");
        c.defineOperation("getText", [](const rt::ValueList& a) {
            // A call without a name answers the text "null", so the caller gets text either way.
            return rt::Value(a.empty() ? std::string("null")
                                       : engine::GameState::getText(a[0].toText()));
        });
        return c;
    }();
    return cls;
}

rt::SimpleModuleClass& preloaderClass() {
    static rt::SimpleModuleClass cls = [] {
        rt::SimpleModuleClass c("engine.Preloader");
        c.defineValue(
            "gameLoaded",
            [] {
                // The tests run left to right: the answer is false before a root is made, after it
                // is gone and while it has no preloader.
                auto r = g_root.lock();
                return rt::Value(r && r->preloader() && r->preloader()->gameLoaded());
            },
            nullptr);
        c.defineValue(
            "startupStopped",
            [] {
                auto r = g_root.lock();
                return rt::Value(r && r->preloader() && r->preloader()->stopped());
            },
            nullptr);
        c.defineValue(
            "mainAttached",
            [] {
                auto r = g_root.lock();
                return rt::Value(r && r->mainAttached());
            },
            nullptr);
        return c;
    }();
    return cls;
}

// The lambda runs while the module's static objects are being set up, so it only fills in sizes
// and functions. The class tables are not built until findClass is first called.
rt::ModuleRegistry g_registry = [] {
    rt::ModuleRegistry r;
    r.width = 600;
    r.height = 1024;
    r.frameRate = engine::GameRoot::FRAME_RATE;
    r.createRoot = []() -> std::shared_ptr<rt::DisplayObject> {
        auto root = engine::GameRoot::create();
        // The values of engine.Preloader have no other way to the root. If a second root is made,
        // they report on that one.
        g_root = root;
        return root;
    };
    r.findClass = [](const std::string& name) -> rt::ModuleClass* {
        // Building this list creates all four tables at the first lookup, whichever name is asked
        // for. The match is on the full name: "engine.GameState" is found, "GameState" alone is
        // not one of these.
        for (rt::SimpleModuleClass* c :
             {&dataXMLClass(), &gameStateClass(), &preloaderClass(), &hostAdapterClass()})
            if (c->fullName() == name) return c;
        if (auto& api = vtgameapi::VTGameAPIClass::get(); api.fullName() == name) return &api;
        return nullptr;
    };
    return r;
}();

}  // namespace

// The address lies inside the module, so it is good only while the module stays loaded, and the
// caller must not free it.
WM_MODULE_ENTRY { return &g_registry; }
