#include "runtime/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/render/WindowBackend.h"

namespace rt {
namespace {

Application* gCurrent = nullptr;

}  // namespace

Application* Application::current() { return gCurrent; }

Application::Application(int argc, char** argv, AppConfig config) : config_(std::move(config)) {
    gCurrent = this;
    Lifecycle::reset();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend_ = std::make_unique<HeadlessBackend>();
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError(std::string("cannot start video: ") + SDL_GetError() + "; running headless");
            headless_ = true;
            backend_ = std::make_unique<HeadlessBackend>();
        } else {
            sdlVideo_ = true;
            int w = config_.width, h = config_.height;
            SDL_Rect usable;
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
                win->outputSize(ow, oh);
                stage_->setWindowSize(ow, oh);
                WindowBackend* raw = win.get();
                rt::Stage* stage = stage_.get();
                stage_->onDisplayStateRequest = [raw, stage](bool full) {
                    raw->setFullScreen(full);
                    // Pointer mapping follows the new size at once, not a frame later.
                    int w = 0, h = 0;
                    raw->outputSize(w, h);
                    stage->setWindowSize(w, h);
                };
                backend_ = std::move(win);
                SDL_StartTextInput();
            }
        }
    }
}

Application::~Application() {
    backend_.reset();
    if (Stage::instance() == stage_) Stage::setInstance(nullptr);
    stage_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gCurrent == this) gCurrent = nullptr;
}

bool Application::screenshot(const std::string& path) {
    return backend_->screenshot(*stage_, path);
}

void Application::pollEvents() {
    if (!sdlVideo_) return;
    auto* win = dynamic_cast<WindowBackend*>(backend_.get());
    double ps = win ? win->pointerScale() : 1.0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: {
                Event ex(EventType::EXITING, false, true);
                if (stage_->dispatchEvent(ex) && Lifecycle::instance().exiting())
                    Lifecycle::instance().exit(0);
                break;
            }
            case SDL_MOUSEMOTION:
                stage_->pointerInWindow(Stage::Pointer::Move, e.motion.x * ps, e.motion.y * ps);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    stage_->pointerInWindow(Stage::Pointer::Down, e.button.x * ps, e.button.y * ps);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    stage_->pointerInWindow(Stage::Pointer::Up, e.button.x * ps, e.button.y * ps);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int code = Script::fromSdlKey(e.key.keysym.sym);
                if (!code) break;
                unsigned ch = e.key.keysym.sym < 128 ? unsigned(e.key.keysym.sym) : 0;
                bool shift = e.key.keysym.mod & KMOD_SHIFT, ctrl = e.key.keysym.mod & KMOD_CTRL,
                     alt = e.key.keysym.mod & KMOD_ALT;
                if (e.type == SDL_KEYDOWN)
                    stage_->keyDown(code, ch, shift, ctrl, alt);
                else
                    stage_->keyUp(code, ch, shift, ctrl, alt);
                break;
            }
            case SDL_TEXTINPUT:
                stage_->textInput(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Only a minimised window counts as leaving the application:
                    // some window systems hide and show a window while mapping it.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        stage_->setActive(false);
                        Lifecycle::instance().deactivate();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        stage_->setActive(true);
                        Lifecycle::instance().activate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (win) {
                            int ow = 0, oh = 0;
                            win->outputSize(ow, oh);
                            stage_->setWindowSize(ow, oh);
                        }
                        break;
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
    for (auto& st : script_.due(now)) {
        switch (st.kind) {
            case Script::Step::Kind::Tap:
                stage_->tap(st.x, st.y);
                break;
            case Script::Step::Kind::Key:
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
        if (Lifecycle::instance().exitRequested()) return;
    }
}

int Application::run() {
    if (!ok_) return 2;
    Loop& loop = Loop::instance();
    ScopeGuard outside(0);
    TaskId input = loop.addHook(Loop::Phase::Input, [this] {
        pollEvents();
        if (hasScript_) runScriptSteps(Loop::instance().now());
    });
    TaskId render = 0;
    // A headless run draws only its screenshots, unless every frame is to be checked.
    if (!headless_ || backend_->check())
        render = loop.addHook(Loop::Phase::Render, [this] { backend_->present(*stage_); });

    if (headless_ && loop.manualClock()) {
        int frames = 0;
        while (!Lifecycle::instance().exitRequested()) {
            loop.runFrames(1);
            ++frames;
            if (hasScript_ && script_.done()) break;
            if (!hasScript_ && frames >= kHeadlessFrames) break;
        }
    } else {
        loop.setIdleCheck([] { return Lifecycle::instance().exitRequested(); });
        loop.run();
        loop.setIdleCheck(nullptr);
    }
    if (!screenshotPath_.empty()) screenshot(screenshotPath_);
    loop.removeHook(input);
    if (render) loop.removeHook(render);
    if (backend_->checkFailures() > 0) {
        logError("render check: " + std::to_string(backend_->checkFailures()) +
                 " frames differed from a whole redraw");
        if (Lifecycle::instance().exitCode() == 0) return 3;
    }
    return Lifecycle::instance().exitCode();
}

}  // namespace rt
