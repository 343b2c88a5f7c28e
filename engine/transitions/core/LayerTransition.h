#pragma once
#include <memory>
#include <string>

#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace engine {

// A transition drawn into one full-size picture over the manager, starting
// as the old screen, with a work buffer of the same size.
class LayerTransition : public TransitionBase {
protected:
    using TransitionBase::TransitionBase;

    // Starts the run's clock and puts the layer up.
    void openLayer(int durationMs, bool smoothing);
    // Once the run is over, takes the layer down and completes; true then.
    bool closeLayerWhenOver();

    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> work_;
};

}  // namespace engine
