// The host application: reads the descriptor beside the executable (or the
// one given with --descriptor) and puts the host's container on the stage.
#include <cstdio>
#include <string>

#include "host/PartnerServices.h"
#include "host/VTGameWrapper.h"
#include "host/launcher/MultiAppController.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/app/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/os/Descriptor.h"
#ifdef WM_HAVE_WEBKIT
#include "runtime/web/webkit/GtkWebView.h"
#endif

namespace {
constexpr const char* APPLICATION_ID = "wispmeadow";
}

int main(int argc, char** argv) {
    rt::Files::setApplicationId(APPLICATION_ID);
    rt::Application app(argc, argv);
    if (!app.ok()) return 2;
    if (!app.otherArgs().empty()) {
        std::fprintf(stderr,
                     "usage: wispmeadow [--headless] [--script FILE] [--screenshot FILE] "
                     "[--descriptor FILE] [--seed N]\n");
        return 2;
    }
    std::string descriptorPath = app.descriptorPath();
    auto path = descriptorPath.empty() ? rt::Descriptor::locate(argc, argv)
                                       : std::filesystem::path(descriptorPath);
    std::string descriptor = rt::Descriptor::read(path).value_or("");

#ifdef WM_HAVE_WEBKIT
    // Pages show in WebKit wherever there is a display; elsewhere the stand-in reports them
    // offline.
    rt::GtkWebView::install();
#endif
    host::HostServices services;
    host::PartnerServices::install(services);
    if (!app.headless()) {
        services.setWindowSize = [&app](int width, int height) {
            app.setWindowSize(width, height);
        };
    }
    services.launcherAvailable = true;
    services.buildAppController =
        [](const rt::StagePtr& stage, const rt::Rectangle& rect,
           const std::shared_ptr<host::AppContext>& ctx, bool multi,
           const host::HostPartners& partners) -> std::shared_ptr<host::AppController> {
        if (multi) return std::make_shared<host::MultiAppController>(stage, rect, ctx, partners);
        return std::make_shared<host::SingleAppController>(stage, rect, ctx, partners);
    };
    auto wrapper = host::VTGameWrapper::create(std::move(descriptor), std::move(services));
    app.stage().addChild(wrapper);
    int rc = app.run();
    // A quit asked inside the game's call leaves the module's close for the next turn.
    if (auto controller = host::VTGameWrapper::appController)
        controller->gameWrapper->shutdownGame();
    rt::Loop::instance().turn();
    app.stage().removeChild(wrapper);
    host::VTGameWrapper::reset();
    wrapper.reset();
    rt::Loop::instance().turn();
    return rc;
}
