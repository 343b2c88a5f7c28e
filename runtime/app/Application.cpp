/*
 * Runs the program around one stage: the constructor reads the arguments, sets up the clock and
 * picks a window or a headless backend, and run drives the loop until an exit is asked for. Each
 * frame's input hook feeds SDL events and then script steps to the stages, and the render hook,
 * where there is one, presents the main and utility windows. Lifecycle carries the exit request
 * and the exit code between these parts. A failed argument or script does not stop construction;
 * run reports it with exit code 2.
 */
#include "runtime/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/app/UtilityWindow.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/net/Http.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/render/WindowBackend.h"
#include "runtime/web/WebView.h"

namespace rt {
namespace {

// Set by the constructor; the destructor clears it only if it still points to the object going
// away.
Application* gCurrent = nullptr;

}  // namespace

// A utility window with an SDL window of its own.
class SdlUtilityWindow : public UtilityWindow {
public:
    SdlUtilityWindow(const Options& o, int x, int y)
        : UtilityWindow(o), backend(o.title, o.width, o.height, o.resizable, x, y) {}
    void activate() override {
        // A closed window is only hidden, so without this test activating it would raise it again.
        if (closed_) return;
        UtilityWindow::activate();
        backend.raise();
    }
    void close() override {
        UtilityWindow::close();
        backend.hide();
    }
    WindowBackend backend;
};

Application* Application::current() { return gCurrent; }

Application::Application(int argc, char** argv, AppConfig config) : config_(std::move(config)) {
    gCurrent = this;
    Lifecycle::reset();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Accepts both "--seed 5" and "--seed=5". It returns true once the option is recognised,
        // even when its value is missing, so that the argument does not end up in other_; the
        // first form also moves i past the value.
        auto value = [&](const std::string& opt, std::string& out) {
            if (a == opt) {
                if (i + 1 >= argc) {
                    logError(opt + (opt == "--seed" ? " needs a number" : " needs a file name"));
                    ok_ = false;
                    return true;
                }
                out = argv[++i];
                return true;
            }
            if (a.rfind(opt + "=", 0) == 0) {
                out = a.substr(opt.size() + 1);
                return true;
            }
            return false;
        };
        std::string seedText;
        if (a == "--headless")
            headless_ = true;
        else if (value("--script", scriptPath_) || value("--screenshot", screenshotPath_) ||
                 value("--descriptor", descriptorPath_))
            continue;
        else if (value("--seed", seedText)) {
            double n = parseNumber(seedText);
            // Refuses NaN, infinity, negative numbers and fractions such as 1.5. The upper limit
            // is 2^53 - 1, up to which a double holds each whole number exactly, so the seed used
            // is the seed written.
            if (!std::isfinite(n) || n < 0 || n != std::floor(n) || n > 9007199254740991.0) {
                logError("--seed needs a whole number, not '" + seedText + "'");
                ok_ = false;
            } else {
                seed_ = static_cast<std::uint64_t>(n);
            }
        } else
            other_.push_back(a);
    }
    // Without a seed every run draws differently, as players expect.
    if (seed_) Random::seedAll(*seed_);
    if (!scriptPath_.empty()) {
        hasScript_ = Script::load(scriptPath_, script_);
        if (!hasScript_) ok_ = false;
    }

    // A headless run with a script, or one that only takes a picture, steps a
    // manual clock so its result does not depend on the machine's speed.
    bool manual = headless_ && (hasScript_ || !screenshotPath_.empty());
    Loop::reset(manual ? std::make_shared<ManualClock>() : nullptr);
    Loop::instance().setFrameRate(config_.frameRate);

    stage_ = Stage::create(config_.width, config_.height);
    Stage::setInstance(stage_);

    if (headless_) {
        // The last argument 0 keeps an audio driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend_ = std::make_unique<HeadlessBackend>();
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError(std::string("cannot start video: ") + SDL_GetError() + "; running headless");
            // The clock was chosen before this fallback, so a run that turns headless here has no
            // manual clock and run takes its ordinary loop.
            headless_ = true;
            backend_ = std::make_unique<HeadlessBackend>();
        } else {
            sdlVideo_ = true;
            int w = config_.width, h = config_.height;
            SDL_Rect usable;
            // Only the height decides, and the width shrinks by the same factor: a 1600 by 2000
            // stage with 1040 usable gives 1000 / 2000 = 0.5 and a window of 800 by 1000. The
            // lower bound of 1 keeps both sides positive on a very low display.
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h - 40) {
                double s = double(usable.h - 40) / h;
                w = std::max(1, int(w * s));
                h = std::max(1, int(h * s));
            }
            auto win = std::make_unique<WindowBackend>(config_.title, w, h);
            if (!win->ok()) {
                logError("no window; running headless");
                headless_ = true;
                backend_ = std::make_unique<HeadlessBackend>();
            } else {
                int ow = 0, oh = 0;
                // The stage gets the size the window really draws at, which on a dense display can
                // be larger than the size asked for.
                win->outputSize(ow, oh);
                stage_->setWindowSize(ow, oh);
                WindowBackend* raw = win.get();
                // A plain pointer, because a shared one held in the stage's own callback would
                // keep the stage alive for good.
                rt::Stage* stage = stage_.get();
                stage_->onDisplayStateRequest = [raw, stage](bool full) {
                    raw->setFullScreen(full);
                    // Pointer mapping follows the new size at once, not a frame later.
                    int w = 0, h = 0;
                    raw->outputSize(w, h);
                    stage->setWindowSize(w, h);
                };
                // Lets pollEvents tell the main window's events from those of utility windows.
                mainWindowId_ = win->windowId();
                backend_ = std::move(win);
                SDL_StartTextInput();
                openUtilityWindows();
            }
        }
    }
}

void Application::openUtilityWindows() {
    // Further windows open beside the main one.
    UtilityWindow::setOpener([this](const UtilityWindow::Options& o) {
        int x = -1, y = -1;
        if (auto* main = dynamic_cast<WindowBackend*>(backend_.get()); main && main->window()) {
            int mx = 0, my = 0, mw = 0, mh = 0;
            SDL_GetWindowPosition(main->window(), &mx, &my);
            SDL_GetWindowSize(main->window(), &mw, &mh);
            // Eight units to the right of the main window: one at 100 with a width of 800 puts the
            // new one at 908.
            x = mx + mw + 8;
            y = my;
        }
        auto w = std::make_shared<SdlUtilityWindow>(o, x, y);
        if (!w->backend.ok()) return std::shared_ptr<UtilityWindow>();
        // Stored as a weak pointer: whoever opened the window owns it, and letting go of it
        // destroys it.
        windows_.push_back(w);
        return std::static_pointer_cast<UtilityWindow>(w);
    });
    // SDL keeps the screen awake from the start; the program says when it wants that.
    SDL_EnableScreenSaver();
    Lifecycle::instance().setKeepAwakeHandler([](bool on) {
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
}

Application::~Application() {
    if (sdlVideo_) {
        // The opener captures this object, so it must be gone before the object is.
        UtilityWindow::setOpener(nullptr);
        Lifecycle::instance().setKeepAwakeHandler(nullptr);
    }
    // Windows, cursors and backend all go before SDL's video subsystem is shut down below, since
    // they depend on it.
    windows_.clear();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    backend_.reset();
    // Leaves the shared instance alone if another stage has taken its place since.
    if (Stage::instance() == stage_) Stage::setInstance(nullptr);
    stage_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gCurrent == this) gCurrent = nullptr;
}

bool Application::screenshot(const std::string& path) {
    // A web view the runtime keeps off the screen is painted over the stage's picture.
    backend_->present(*stage_);
    if (!backend_->frame()) return backend_->screenshot(*stage_, path);
    // The web view is painted on a copy, so the backend's own frame stays as it was drawn.
    auto picture = backend_->frame()->clone();
    if (!WebView::paintAttached(*picture, stage_->frameMatrix()))
        return backend_->screenshot(*stage_, path);
    if (!picture->savePng(path)) return false;
    logInfo("screenshot written to " + path);
    return true;
}

void Application::setWindowSize(int width, int height) {
    if (auto* win = dynamic_cast<WindowBackend*>(backend_.get()); win && win->window()) {
        SDL_SetWindowSize(win->window(), width, height);
        // The window system need not grant the size asked for, so the stage is told what the
        // window reports. Without a window the requested size goes straight to the stage.
        int ow = 0, oh = 0;
        win->outputSize(ow, oh);
        stage_->setWindowSize(ow, oh);
        return;
    }
    stage_->setWindowSize(width, height);
}

std::optional<Rectangle> Application::stageToScreen(const Rectangle& r) const {
    auto* win = dynamic_cast<WindowBackend*>(backend_.get());
    if (!win || !win->window()) return std::nullopt;
    // A minimised or hidden window has no useful place on the screen to report.
    if (SDL_GetWindowFlags(win->window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return std::nullopt;
    Rectangle px = stage_->stageToWindow().transformRect(r);
    const double ps = win->pointerScale();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(win->window(), &wx, &wy);
    // Window pixels are divided by the pointer scale to get screen units before the window's
    // position is added: with a scale of 2, a window at 100 and a pixel at 50, the result is 125.
    return Rectangle(wx + px.x / ps, wy + px.y / ps, px.width / ps, px.height / ps);
}

// Over a button that asks for it, the pointer becomes a hand.
void Application::showCursorFor(Stage& stage) {
    bool hand = false;
    // Climbs from the object under the pointer through its parents until a sprite asks for the
    // hand, so a picture or text inside a button counts as the button.
    for (auto o = stage.hitTarget(stage.pointerX(), stage.pointerY()); o && !hand;) {
        if (auto* sprite = dynamic_cast<Sprite*>(o.get()))
            hand = sprite->buttonMode() && sprite->useHandCursor();
        auto* parent = o->parent();
        o = parent ? parent->shared_from_this() : nullptr;
    }
    // The pointer moves often; SDL is called only when the shape has to change.
    if (hand == handCursor_) return;
    handCursor_ = hand;
    // Each cursor is made at its first use and freed in the destructor.
    if (hand && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (!hand && !arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

std::shared_ptr<SdlUtilityWindow> Application::windowById(std::uint32_t id) {
    std::shared_ptr<SdlUtilityWindow> found;
    // One pass both finds the window and removes entries whose window is gone. An id of 0 matches
    // no SDL window, so it can be passed for the clearing alone.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const std::weak_ptr<SdlUtilityWindow>& w) {
                                      auto s = w.lock();
                                      if (!s) return true;
                                      if (s->backend.windowId() == id) found = s;
                                      return false;
                                  }),
                   windows_.end());
    return found;
}

void Application::presentWindows() {
    backend_->present(*stage_);
    for (auto& weak : windows_)
        if (auto w = weak.lock(); w && !w->closed()) w->backend.present(*w->stage());
}

namespace {

// The window an input event belongs to (0 when it names none).
std::uint32_t eventWindow(const SDL_Event& e) {
    // SDL_Event is a union, so the type must be known before a window id can be read from it.
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        default:
            return 0;
    }
}

}  // namespace

void Application::pollEvents() {
    if (!sdlVideo_) return;
    auto* win = dynamic_cast<WindowBackend*>(backend_.get());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const std::uint32_t id = eventWindow(e);
        std::shared_ptr<SdlUtilityWindow> other;
        if (id && id != mainWindowId_) {
            // The shared pointer keeps the window alive through the handling below, even if a
            // listener drops the last other reference.
            other = windowById(id);
            if (!other) continue;  // a window already gone
        }
        Stage& stage = other ? *other->stage() : *stage_;
        // SDL gives mouse positions in window units and the stage expects output pixels: at a
        // scale of 2, position 100 becomes 200. Without any window the factor is 1.
        const double ps = other ? other->backend.pointerScale() : win ? win->pointerScale() : 1.0;
        switch (e.type) {
            case SDL_QUIT: {
                Event ex(EventType::EXITING, false, true);
                // The program ends only if both the stage's dispatch and Lifecycle's exiting
                // return true; either one can hold the exit back.
                if (stage_->dispatchEvent(ex) && Lifecycle::instance().exiting())
                    Lifecycle::instance().exit(0);
                break;
            }
            case SDL_MOUSEMOTION:
                stage.pointerInWindow(Stage::Pointer::Move, e.motion.x * ps, e.motion.y * ps);
                showCursorFor(stage);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    stage.pointerInWindow(Stage::Pointer::Down, e.button.x * ps, e.button.y * ps);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    stage.pointerInWindow(Stage::Pointer::Up, e.button.x * ps, e.button.y * ps);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = Script::fromSdlKey(e.key.keysym.sym);
                // Keys without a code here are dropped.
                if (!code) break;
                // SDL key codes below 128 are ASCII, so the A key gives 97, with or without shift;
                // arrows and other special keys give 0. Typed text arrives separately as
                // SDL_TEXTINPUT.
                unsigned ch = e.key.keysym.sym < 128 ? unsigned(e.key.keysym.sym) : 0;
                bool shift = e.key.keysym.mod & KMOD_SHIFT, ctrl = e.key.keysym.mod & KMOD_CTRL,
                     alt = e.key.keysym.mod & KMOD_ALT;
                if (e.type == SDL_KEYDOWN)
                    stage.keyDown(code, ch, shift, ctrl, alt);
                else
                    stage.keyUp(code, ch, shift, ctrl, alt);
                break;
            }
            case SDL_TEXTINPUT:
                stage.textInput(e.text.text);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The renderer may have lost what it kept, so each window is invalidated with
                // true, not only one: these events are not matched to a window.
                if (win) win->invalidate(true);
                for (auto& weak : windows_)
                    if (auto w = weak.lock()) w->backend.invalidate(true);
                break;
            case SDL_WINDOWEVENT:
                if (other) {
                    // Closing a utility window ends just that window, not the program.
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) other->close();
                    // A frame that did not change is shown again only when asked.
                    else
                        other->backend.invalidate();
                    break;
                }
                switch (e.window.event) {
                    // Only a minimised window counts as leaving the application:
                    // some window systems hide and show a window while mapping it.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        stage_->setActive(false);
                        Lifecycle::instance().deactivate();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (win) win->invalidate();
                        stage_->setActive(true);
                        Lifecycle::instance().activate();
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (win) win->invalidate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (win) {
                            win->invalidate();
                            int ow = 0, oh = 0;
                            // Read from the window and not from the event, so the stage works in
                            // output pixels.
                            win->outputSize(ow, oh);
                            stage_->setWindowSize(ow, oh);
                        }
                        break;
                    case SDL_WINDOWEVENT_CLOSE: {
                        // With a second window open no quit event follows: the
                        // main window's close ends the program all the same.
                        windowById(0);  // drops windows already gone
                        // When this is the only window, SDL sends a quit event as well, and
                        // handling both would dispatch EXITING twice.
                        if (windows_.empty()) break;
                        Event ex(EventType::EXITING, false, true);
                        if (stage_->dispatchEvent(ex) && Lifecycle::instance().exiting())
                            Lifecycle::instance().exit(0);
                        break;
                    }
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void Application::runScriptSteps(double now) {
    // Takes the steps whose time has come by the loop's clock, which on a manual clock moves only
    // with the frames.
    for (auto& st : script_.due(now)) {
        switch (st.kind) {
            case Script::Step::Kind::Tap:
                stage_->tap(st.x, st.y);
                break;
            case Script::Step::Kind::Key:
                // Press and release fall in the same step; codes of 128 and above carry no
                // character.
                stage_->keyDown(st.key, st.key < 128 ? unsigned(st.key) : 0);
                stage_->keyUp(st.key, st.key < 128 ? unsigned(st.key) : 0);
                break;
            case Script::Step::Kind::Screenshot:
                screenshot(st.file);
                break;
            case Script::Step::Kind::Quit:
                Lifecycle::instance().exit(0);
                break;
        }
        // Steps due after a quit in the same frame are not carried out.
        if (Lifecycle::instance().exitRequested()) return;
    }
}

int Application::run() {
    if (!ok_) return 2;
    Loop& loop = Loop::instance();
    ScopeGuard outside(0);
    TaskId input = loop.addHook(Loop::Phase::Input, [this] {
        // Real events come before script steps within a frame.
        pollEvents();
        if (hasScript_) runScriptSteps(Loop::instance().now());
    });
    // Stays 0 when no render hook is added, which the removal at the end tests.
    TaskId render = 0;
    // A headless run draws only its screenshots, unless every frame is to be checked.
    if (!headless_ || backend_->check())
        render = loop.addHook(Loop::Phase::Render, [this] { presentWindows(); });

    // Both are tested because a run that fell back to headless has no manual clock to step.
    if (headless_ && loop.manualClock()) {
        int frames = 0;
        while (!Lifecycle::instance().exitRequested()) {
            // Answers on their way arrive before the clock moves on, so a run
            // shows the same however busy the machine is.
            if (Http::pending() > 0) Http::settle(kHeadlessNetworkWaitMs);
            loop.runFrames(1);
            ++frames;
            // Checked after the frame has run, so the effects of the last step are processed
            // before the loop ends.
            if (hasScript_ && script_.done()) break;
            // Without a script nothing else may ever end the run, so the number of frames is
            // limited.
            if (!hasScript_ && frames >= kHeadlessFrames) break;
        }
    } else {
        loop.setIdleCheck([] { return Lifecycle::instance().exitRequested(); });
        // With a window, the wait between frames ends early for input.
        if (sdlVideo_)
            loop.setWaiter(
                [](double ms) { return SDL_WaitEventTimeout(nullptr, int(std::ceil(ms))) == 1; });
        // The waiter gives SDL a null event, which leaves the input queued for pollEvents.
        // Rounding up makes a wait of 0.4 ms one of 1 ms, not a zero wait that would spin.
        loop.run();
        loop.setWaiter(nullptr);
        loop.setIdleCheck(nullptr);
    }
    // Taken after the last frame, so it shows the final state.
    if (!screenshotPath_.empty()) screenshot(screenshotPath_);
    // The loop is shared and the hook captures this object, so it must not stay behind.
    loop.removeHook(input);
    if (render) loop.removeHook(render);
    if (backend_->checkFailures() > 0) {
        logError("render check: " + std::to_string(backend_->checkFailures()) +
                 " frames differed from a whole redraw");
        // A code the program set itself wins over 3, which stands for a failed render check.
        if (Lifecycle::instance().exitCode() == 0) return 3;
    }
    return Lifecycle::instance().exitCode();
}

}  // namespace rt
