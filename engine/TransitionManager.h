#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/transitions/core/Transitions.h"
#include "runtime/core/Event.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"

namespace engine {

// Plays a screen transition from two stage-sized pictures over the game's
// logical area. Idle and hidden until doTransition; calls its complete
// handlers when the transition ends.
class TransitionManager : public rt::Sprite {
public:
    using CompleteHandler = std::shared_ptr<std::function<void(const rt::Event*)>>;

    static constexpr const char* DEFAULT_TRANSITION = "splitSlide";

    TransitionManager() : TransitionManager(0, 0, 0, 0) {}
    // At (0, 0), covering width x height.
    TransitionManager(double width, double height) : TransitionManager(0, 0, width, height) {}
    TransitionManager(double x, double y, double width, double height);
    ~TransitionManager() override;

    std::shared_ptr<rt::BitmapData> bitmap1;  // the old screen
    std::shared_ptr<rt::BitmapData> bitmap2;  // the new screen
    std::string currentTransition = DEFAULT_TRANSITION;
    double transitionTime = 1;  // seconds

    // The logical size; it is stored, not turned into a scale.
    double width() const override { return logicalWidth_; }
    double height() const override { return logicalHeight_; }
    void setWidth(double w) override;
    void setHeight(double h) override;
    double areaWidth() const { return logicalWidth_; }
    double areaHeight() const { return logicalHeight_; }

    Transitions& transitions() { return transitions_; }
    const std::shared_ptr<ITransition>& runningTransition() const { return running_; }
    bool isRunning() const { return running_ != nullptr; }

    void addCompleteHandler(CompleteHandler handler);
    // Removes the first occurrence, if any.
    void removeCompleteHandler(const CompleteHandler& handler);

    // A transparent stage-sized picture of the source laid out in logical
    // coordinates, scaled to the stage without smoothing.
    std::shared_ptr<rt::BitmapData> drawBitmapClean(rt::DisplayObject& source) const;

    // Starts the transition named by currentTransition (the cross-fade when
    // there is none of that name). Ignored while one is running.
    void doTransition(std::shared_ptr<rt::BitmapData> oldPicture,
                      std::shared_ptr<rt::BitmapData> newPicture);
    // Ends the running transition; called by it.
    void complete(const rt::Event* event = nullptr);

    // The stage size the pictures are made for.
    int stageWidthPx() const;
    int stageHeightPx() const;

private:
    int logicalWidth_ = 0, logicalHeight_ = 0;
    Transitions transitions_;
    std::shared_ptr<ITransition> running_;
    std::vector<CompleteHandler> handlers_;
    rt::ListenerId frameListener_ = 0;
};

}  // namespace engine
