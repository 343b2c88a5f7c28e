#pragma once
#include "runtime/core/Value.h"

namespace host {

// The "rate this game" prompt that counts events until it is due.
class IRatingPrompt {
public:
    virtual ~IRatingPrompt() = default;
    // Start-up's creation with its texts and counts, on a device that
    // supports it; answers whether it was made. Without the prompt: has no
    // effect and answers false.
    virtual bool create(const rt::ValueList& args) = 0;
    // Whether the prompt is due. Without it: answers false.
    virtual bool conditionsMet() = 0;
    // Whether the device supports it. Without it: answers false.
    virtual bool supported() = 0;
    // Counts one event. Without it: has no effect.
    virtual void countEvent() = 0;
};

}  // namespace host
