#pragma once
#include <memory>

#include "engine/StageView.h"
#include "runtime/display/Sprite.h"

namespace engine {

class Preloader;

// The game module's root on the display tree: the base layer (loading
// screen, then Main) under the overlay layer, and the Preloader driven by
// the stage's events.
class GameRoot : public rt::Sprite, public StageView {
public:
    GameRoot();
    ~GameRoot() override;
    // Two-phase: the Preloader needs this object's shared ownership.
    static std::shared_ptr<GameRoot> create();

    const std::shared_ptr<rt::Sprite>& baseLayer() const { return baseLayer_; }
    const std::shared_ptr<rt::Sprite>& overlayLayer() const { return overlayLayer_; }
    Preloader* preloader() const { return preloader_.get(); }
    bool mainAttached() const { return mainAttached_; }

    double stageWidth() const override;
    double stageHeight() const override;
    std::string loaderURL() const override;
    void setFrameRate(double fps) override;
    double moduleFrameRate() const override;
    void setRootX(double x) override { setX(x); }
    void setRootY(double y) override { setY(y); }
    void setRootScale(double scale) override { setScale(scale); }
    std::shared_ptr<rt::DisplayObjectContainer> layer(StartupServices::Layer which) override;
    void attachMain(Main& main) override;

    static constexpr const char* LOADER_URL = "app:/game.so";
    static constexpr double FRAME_RATE = 30;

private:
    void onAddedToStage();
    std::shared_ptr<rt::Sprite> baseLayer_ = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> overlayLayer_ = std::make_shared<rt::Sprite>();
    std::unique_ptr<Preloader> preloader_;
    std::weak_ptr<rt::DisplayObject> stageRef_;
    rt::ListenerId stageListeners_[4] = {};
    bool started_ = false;
    bool mainAttached_ = false;
};

}  // namespace engine
