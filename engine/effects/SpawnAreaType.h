#pragma once

namespace engine {

// Where an emitter places new particles.
struct SpawnAreaType {
    static constexpr int RECTANGLE = 0;
    static constexpr int CIRCLE = 1;
    static constexpr int POINT = 2;
    static constexpr int BORDER = 3;
};

}  // namespace engine
