#pragma once
#include "host/vtgamewrapper/AppController.h"

namespace host {

// Hosts the one game module "game" and exits the application when it quits.
class SingleAppController : public AppController {
public:
    SingleAppController(rt::StagePtr stage, rt::Rectangle screenRect,
                        std::shared_ptr<AppContext> ctx, HostPartners partners = {});
    void onGameQuit() override;
};

}  // namespace host
