#pragma once
#include "runtime/display/Stage.h"

namespace host {

// The Gramble overlay.
class IGramble {
public:
    virtual ~IGramble() = default;
    // Start-up's overlay over the stage. Without Gramble: has no effect.
    virtual void createOverlay(const rt::StagePtr& stage) = 0;
    // Without Gramble: has no effect.
    virtual void overlayShown(bool shown) = 0;
};

}  // namespace host
