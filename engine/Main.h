#pragma once
#include <memory>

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

private:
    void init();
    void startGame();

    Preloader& preloader_;
    bool attached_ = false;
};

}  // namespace engine
