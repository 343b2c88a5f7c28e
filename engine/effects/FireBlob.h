#pragma once
#include <memory>

#include "runtime/display/BitmapData.h"

namespace engine {

// The picture of one fire particle: a soft white flame tongue, longer
// along its direction of motion, tinted by the particle's colour.
class FireBlob {
public:
    static constexpr int WIDTH = 16, HEIGHT = 10;
    static std::shared_ptr<rt::BitmapData> make();
};

}  // namespace engine
