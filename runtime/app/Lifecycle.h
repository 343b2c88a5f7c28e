#pragma once

namespace rt {

// The application's life as other runtime code sees it: the shell
// dispatches ACTIVATE / DEACTIVATE on the stage, and anyone may ask it to
// exit; the request takes effect at the end of the current loop turn.
class Lifecycle {
public:
    static void requestExit(int code = 0);
    static bool exitRequested();
    static int exitCode();
    // Clears a request (tests, or a shell that started again).
    static void reset();
};

}  // namespace rt
