#pragma once
#include <memory>

namespace rt {
class DisplayObjectContainer;
}

namespace engine {

class Preloader;

// The running game: sound, the game flow and the play, and the
// application's activation on mobile builds.
class Main {
public:
    static constexpr const char* GAME_DONE_LOADING = "gameDoneLoading";
    static constexpr double SUSPENDED_FRAME_RATE = 1;

    explicit Main(Preloader& preloader);
    virtual ~Main() = default;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    void onAddedToStage();
    void onStageActivate();
    void onStageDeactivate();
    bool attached() const { return attached_; }
    // The display container Main stands for: the game flow and the play go in it.
    const std::shared_ptr<rt::DisplayObjectContainer>& container() const { return container_; }
    void setContainer(std::shared_ptr<rt::DisplayObjectContainer> c) { container_ = std::move(c); }

private:
    void init();
    void startGame();

    Preloader& preloader_;
    std::shared_ptr<rt::DisplayObjectContainer> container_;
    bool attached_ = false;
};

}  // namespace engine
