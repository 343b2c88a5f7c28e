#pragma once
#include <memory>
#include <vector>

#include "engine/effects/EffectRenderer.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// Every particle is a display object of its own.
class EffectDisplayRenderer : public EffectRenderer {
protected:
    void show() override;

private:
    std::vector<std::shared_ptr<rt::Bitmap>> shown_, next_;
    std::vector<const rt::Bitmap*> live_, had_;  // kept to spare allocations each frame
};

}  // namespace engine
