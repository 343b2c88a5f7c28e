#pragma once
#include <memory>

#include "engine/transitions/core/TransitionBase.h"
#include "engine/transitions/pageTurn/PageStrip.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// A page of the old screen turns over its spine and shows the new screen.
class PageTurnBase : public TransitionBase {
public:
    static constexpr int DURATION_MS = 1700;
    static constexpr double FIELD_OF_VIEW = 25;

    void run() override;
    void update() override;

protected:
    PageTurnBase(std::string transitionName, bool vertical)
        : TransitionBase(std::move(transitionName)), vertical_(vertical) {}
    virtual std::shared_ptr<PageStrip> makeChain() const = 0;

private:
    bool vertical_;
    bool firstFrame_ = true;
    std::shared_ptr<rt::Bitmap> background_;
    std::shared_ptr<PageStrip> chain_;
};

}  // namespace engine
