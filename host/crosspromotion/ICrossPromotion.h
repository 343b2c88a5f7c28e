#pragma once

namespace host {

// The cross-promotion programme's offer.
class ICrossPromotion {
public:
    virtual ~ICrossPromotion() = default;
    // Each of these, without the programme: has no effect.
    virtual void create() = 0;
    virtual void show() = 0;
    virtual void execute() = 0;
};

}  // namespace host
