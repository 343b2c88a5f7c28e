#pragma once

namespace engine {

// What the keyboard mouse emulator clicks: true when the click was taken.
class EmulatedMouseClickInterface {
public:
    virtual ~EmulatedMouseClickInterface() = default;
    virtual bool registerClick(double x, double y) = 0;
};

}  // namespace engine
