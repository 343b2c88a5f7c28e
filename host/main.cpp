// The host application: reads the descriptor beside the executable (or the
// one given with --descriptor) and puts the host's container on the stage.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "host/VTGameWrapper.h"
#include "runtime/app/Application.h"
#include "runtime/files/Files.h"
#include "runtime/os/Descriptor.h"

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
                     "[--descriptor FILE]\n");
        return 2;
    }
    std::string descriptorPath = app.descriptorPath();
    auto path = descriptorPath.empty() ? rt::Descriptor::locate(argc, argv)
                                       : std::filesystem::path(descriptorPath);
    std::string descriptor = rt::Descriptor::read(path).value_or("");

    host::HostServices services;
    if (!app.headless()) {
        services.setWindowSize = [&app](int width, int height) {
            if (SDL_Window* window = SDL_GetWindowFromID(1)) SDL_SetWindowSize(window, width, height);
            app.stage().setWindowSize(width, height);
        };
    }
    auto wrapper = host::VTGameWrapper::create(std::move(descriptor), std::move(services));
    app.stage().addChild(wrapper);
    return app.run();
}
