#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/WindowBackend.h"

using namespace rt;

namespace {

// A real window on SDL's dummy video driver: no screen, but window sizes,
// the display's bounds and the drawn pixels behave as on one.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named here: whatever display the machine has stays out of the test.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        video = true;
        Loop::reset(std::make_shared<ManualClock>());
        win = std::make_unique<WindowBackend>("test", 300, 512);
        if (!win->ok()) GTEST_SKIP() << "no window on this video driver";
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
        stage = Stage::create(600, 1024);
        follow();
        // Content that covers the whole stage, so any other colour is a bar.
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, 600, 1024);
        stage->addChild(s);
    }
    void TearDown() override {
        win.reset();
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    void follow() {
        int w = 0, h = 0;
        win->outputSize(w, h);
        stage->setWindowSize(w, h);
    }
    std::uint32_t pixel(int x, int y) {
        std::uint32_t p = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_Renderer* renderer = SDL_GetRenderer(win->window());
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
        return p & 0xFFFFFF;
    }
    void windowSize(int& w, int& h) { SDL_GetWindowSize(win->window(), &w, &h); }

    bool video = false;
    std::unique_ptr<WindowBackend> win;
    SDL_Rect display{};
    StagePtr stage;
};

TEST_F(WindowBackendTest, FullScreenCoversTheDisplayAndGivesTheWindowBack) {
    SDL_SetWindowPosition(win->window(), 40, 30);
    int x0 = 0, y0 = 0;
    SDL_GetWindowPosition(win->window(), &x0, &y0);

    win->setFullScreen(true);
    follow();
    int w = 0, h = 0;
    windowSize(w, h);
    EXPECT_TRUE(win->fullScreen());
    EXPECT_EQ(w, display.w);
    EXPECT_EQ(h, display.h);
    // Pointer mapping follows: the display's centre is the stage's centre,
    // and its top edge the stage's top (the stage is letterboxed, not cut).
    double scale = std::min(double(display.w) / 600, double(display.h) / 1024);
    double left = (display.w - 600 * scale) / 2, top = (display.h - 1024 * scale) / 2;
    Point c = stage->windowToStage(display.w / 2.0, display.h / 2.0);
    EXPECT_NEAR(c.x, 300, 1e-6);
    EXPECT_NEAR(c.y, 512, 1e-6);
    Point corner = stage->windowToStage(left, top);
    EXPECT_NEAR(corner.x, 0, 1e-6);
    EXPECT_NEAR(corner.y, 0, 1e-6);

    win->setFullScreen(true);  // asking twice keeps the window to come back to
    win->setFullScreen(false);
    follow();
    windowSize(w, h);
    EXPECT_FALSE(win->fullScreen());
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 512);
    int x = 0, y = 0;
    SDL_GetWindowPosition(win->window(), &x, &y);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    Point back = stage->windowToStage(150, 256);
    EXPECT_NEAR(back.x, 300, 1e-6);
    EXPECT_NEAR(back.y, 512, 1e-6);
}

TEST_F(WindowBackendTest, LetterboxBarsTakeTheStageColourOrBlack) {
    SDL_SetWindowSize(win->window(), 500, 512);  // wider than the stage: bars left and right
    follow();
    win->present(*stage);
    EXPECT_EQ(pixel(250, 256), 0x336699u);
    EXPECT_EQ(pixel(2, 256), 0x000000u);
    EXPECT_EQ(pixel(497, 256), 0x000000u);

    stage->setColor(0x884422);
    win->present(*stage);
    EXPECT_EQ(pixel(2, 256), 0x884422u);
    EXPECT_EQ(pixel(250, 256), 0x336699u);
}

// At the window's own scale only the changed parts are copied to the
// window; the scaled path afterwards still shows the latest frame.
TEST_F(WindowBackendTest, UnscaledFramesCopyOnlyTheirChangesAndTheScaledOnesCatchUp) {
    win->present(*stage);  // scaled: the frame goes up as a texture
    SDL_SetWindowSize(win->window(), 600, 1024);
    follow();
    int w = 0, h = 0;
    win->outputSize(w, h);
    if (w != 600 || h != 1024) GTEST_SKIP() << "the window cannot take the stage's size here";
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(0xCC2211);
    square->graphics().drawRect(0, 0, 40, 40);
    square->setPosition(100, 100);
    stage->addChild(square);
    win->present(*stage);
    EXPECT_EQ(pixel(120, 120), 0xCC2211u);
    EXPECT_EQ(pixel(300, 600), 0x336699u);

    // A mark put on the window where nothing changes stays there.
    SDL_Surface* surface = SDL_GetWindowSurface(win->window());
    ASSERT_TRUE(surface);
    SDL_Rect mark{400, 800, 4, 4};
    SDL_FillRect(surface, &mark, SDL_MapRGB(surface->format, 0x11, 0xEE, 0x22));
    square->setPosition(200, 100);
    win->present(*stage);
    EXPECT_EQ(pixel(220, 120), 0xCC2211u);
    EXPECT_EQ(pixel(120, 120), 0x336699u);
    EXPECT_EQ(pixel(401, 801), 0x11EE22u);
    // Rows that start and end off the window's 16-byte lines arrive whole.
    square->setPosition(103, 101);
    win->present(*stage);
    for (int x : {103, 104, 120, 141, 142}) EXPECT_EQ(pixel(x, 120), 0xCC2211u) << x;
    for (int x : {102, 143, 239}) EXPECT_EQ(pixel(x, 120), 0x336699u) << x;
    square->setPosition(105, 101);
    win->present(*stage);
    for (int x : {105, 144}) EXPECT_EQ(pixel(x, 120), 0xCC2211u) << x;
    for (int x : {103, 104, 145}) EXPECT_EQ(pixel(x, 120), 0x336699u) << x;
    square->setPosition(200, 100);
    win->present(*stage);
    // Asked to show itself anew, the window gets the whole frame.
    win->invalidate();
    win->present(*stage);
    EXPECT_EQ(pixel(401, 801), 0x336699u);

    square->setPosition(300, 500);
    win->present(*stage);
    SDL_SetWindowSize(win->window(), 300, 512);
    follow();
    win->present(*stage);
    EXPECT_EQ(pixel(160, 260), 0xCC2211u);
    EXPECT_EQ(pixel(110, 60), 0x336699u);
}

}  // namespace
