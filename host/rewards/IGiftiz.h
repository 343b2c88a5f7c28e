#pragma once
#include "runtime/display/Stage.h"

namespace host {

// The Giftiz reward overlay and its button.
class IGiftiz {
public:
    virtual ~IGiftiz() = default;
    // Start-up's overlay over the stage. Without Giftiz: has no effect.
    virtual void createOverlay(const rt::StagePtr& stage) = 0;
    // Each of these, without Giftiz: has no effect.
    virtual void missionComplete() = 0;
    virtual void buttonAction() = 0;
    virtual void overlayShown(bool shown) = 0;
};

}  // namespace host
