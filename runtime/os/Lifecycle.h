#pragma once
#include <functional>
#include <memory>

#include "runtime/core/EventDispatcher.h"

namespace rt {

// The application's lifecycle as the program sees it. The shell feeds it
// from window events: "activate" and "deactivate" (each only on a change),
// "exiting" (cancellable) before the program ends, and the device back
// key, dispatched as a cancellable "keyDown" with Key::BACK whose default
// (leaving the application) runs unless a listener prevents it.
class Lifecycle : public EventDispatcher {
public:
    static Lifecycle& instance();
    static void reset();  // tests

    void activate();
    void deactivate();
    bool active() const { return active_; }
    // False when a listener cancelled the exit.
    bool exiting();

    // Asks the program to end with the code; the shell's handler does it
    // (the loop's quit by default), after the current call has returned.
    void exit(int code);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }

    void setKeepAwake(bool on);
    bool keepAwake() const { return keepAwake_; }
    void setKeepAwakeHandler(std::function<void(bool)> handler) {
        keepAwakeHandler_ = std::move(handler);
    }

    // True when the default ran (no listener prevented it).
    bool backKey();
    void setBackDefault(std::function<void()> action) { backDefault_ = std::move(action); }

private:
    Lifecycle() = default;
    bool active_ = true;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    bool keepAwake_ = false;
    std::function<void(int)> exitHandler_;
    std::function<void(bool)> keepAwakeHandler_;
    std::function<void()> backDefault_;
};

}  // namespace rt
