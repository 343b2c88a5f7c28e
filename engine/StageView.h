#pragma once
#include <memory>
#include <string>

#include "engine/StartupServices.h"

namespace rt {
class DisplayObjectContainer;
}

namespace engine {

class Main;

// What start-up needs of the stage and of the module's root display
// object. The module entry implements it over the display tree; tests use
// a fake. Stage events arrive through the Preloader's and Main's handlers.
class StageView {
public:
    virtual ~StageView() = default;
    virtual double stageWidth() const = 0;
    virtual double stageHeight() const = 0;
    // The address of the application on the stage.
    virtual std::string loaderURL() const = 0;
    virtual void setFrameRate(double fps) = 0;
    virtual double moduleFrameRate() const = 0;
    virtual void setRootX(double x) = 0;
    virtual void setRootY(double y) = 0;
    virtual void setRootScale(double scale) = 0;
    // The base layer (loading screen, then Main) and the overlay layer above it.
    virtual std::shared_ptr<rt::DisplayObjectContainer> layer(StartupServices::Layer which) = 0;
    // Adds Main to the base layer; Main::onAddedToStage follows.
    virtual void attachMain(Main& main) = 0;
};

}  // namespace engine
