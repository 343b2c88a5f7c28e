// Draws a full play scene (a 600 x 1024 background and 60 item pictures)
// through the display tree, and the same pictures blitted straight with
// SDL's own software renderer, then prints how the two compare.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int kW = 600, kH = 1024, kItems = 60, kItemSize = 96;

// The item at index i is drawn at places[i], so the two lists must stay the same length.
struct Scene {
    std::shared_ptr<rt::BitmapData> background;
    std::vector<std::shared_ptr<rt::BitmapData>> items;
    std::vector<std::pair<int, int>> places;
};

// Built on the first call and then shared, so both benchmarks draw the same pixels. Both fetch it
// before their timed loops, which keeps the slow pixel-by-pixel building out of the figures.
const Scene& scene() {
    static Scene s = [] {
        Scene sc;
        sc.background = rt::BitmapData::create(kW, kH, false, 0);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                sc.background->setPixel32(x, y, 0xFF000000u | std::uint32_t((x * 255 / kW) << 16) |
                                                    std::uint32_t((y * 255 / kH) << 8) | 0x40u);
        for (int i = 0; i < kItems; ++i) {
            // A soft-edged disc, like an item picture with transparent corners.
            auto b = rt::BitmapData::create(kItemSize, kItemSize, true, 0);
            double r = kItemSize / 2.0;
            for (int y = 0; y < kItemSize; ++y)
                for (int x = 0; x < kItemSize; ++x) {
                    // Distance is taken from the pixel's centre, hence the 0.5, which keeps the
                    // disc symmetric in its square.
                    double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
                    // Alpha falls from full to nothing over the last pixel of the radius. With r =
                    // 48, the pixel at x = 0, y = 47 lies about 47.50 from the centre, so a is
                    // about 0.497 and its alpha byte is 126; a corner pixel lies about 67.2 away
                    // and clamps to 0.
                    double a = std::clamp(r - d, 0.0, 1.0);
                    // The shift moves the full byte from red to green to blue as i % 3 goes 0, 1,
                    // 2.
                    std::uint32_t c = 0x00FF0000u >> (8 * (i % 3));
                    b->setPixel32(x, y, (std::uint32_t(a * 255) << 24) | c | 0x202020u);
                }
            sc.items.push_back(b);
            // The remainders scatter the items repeatably and keep each one wholly on the stage.
            // Item 6 gets x = 582 % 504 = 78 and y = 978 % 928 = 50; x never exceeds 503, so the
            // right edge stays within 600.
            sc.places.push_back({(i * 97) % (kW - kItemSize), (i * 163) % (kH - kItemSize)});
        }
        return sc;
    }();
    return s;
}

// state.range(0): the height the scene is drawn at (1024: unscaled, else every picture is scaled).
void ThroughDisplayTree(benchmark::State& state) {
    rt::Loop::reset(std::make_shared<rt::ManualClock>());
    const Scene& sc = scene();
    auto stage = rt::Stage::create(kW, kH);
    auto root = std::make_shared<rt::Sprite>();
    stage->addChild(root);
    auto bg = rt::Bitmap::create(sc.background);
    root->addChild(bg);
    for (int i = 0; i < kItems; ++i) {
        auto b = rt::Bitmap::create(sc.items[std::size_t(i)], true);
        b->setPosition(sc.places[std::size_t(i)].first, sc.places[std::size_t(i)].second);
        root->addChild(b);
    }
    // Scaled: a view of the stage at window size (as an object scaled on the stage).
    int winH = int(state.range(0));
    // For 960 the factor is 0.9375, so the 600 x 1024 scene covers 562.5 x 960 of a frame that
    // keeps its full size. Scaling the root reaches the background and the items together.
    if (winH != kH) root->setScale(double(winH) / kH);
    auto frame = rt::BitmapData::create(kW, kH, false, 0);
    for (auto _ : state) {
        rt::Renderer::renderStage(*stage, *frame);
        benchmark::DoNotOptimize(frame->pixels());
    }
}

// Copies the picture into a tightly packed ARGB buffer, since SDL_UpdateTexture needs a known row
// length, here width * 4 bytes. Opaque pictures get no blending, so the background is a plain copy
// while the discs are blended. The caller destroys the texture.
SDL_Texture* texture(SDL_Renderer* r, const rt::BitmapData& b) {
    std::vector<std::uint32_t> straight(std::size_t(b.width()) * b.height());
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) straight[std::size_t(y) * b.width() + x] = b.getPixel32(x, y);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, b.width(), b.height());
    SDL_UpdateTexture(t, nullptr, straight.data(), b.width() * 4);
    SDL_SetTextureBlendMode(t, b.transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

void StraightSdlBlits(benchmark::State& state) {
    const Scene& sc = scene();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* bg = texture(r, *sc.background);
    std::vector<SDL_Texture*> items;
    for (auto& b : sc.items) items.push_back(texture(r, *b));
    for (auto _ : state) {
        // Null rectangles mean the whole texture onto the whole target; both are 600 x 1024, so
        // nothing is scaled. It goes first because the items blend over it.
        SDL_RenderCopy(r, bg, nullptr, nullptr);
        for (int i = 0; i < kItems; ++i) {
            SDL_Rect dst{sc.places[std::size_t(i)].first, sc.places[std::size_t(i)].second, kItemSize, kItemSize};
            SDL_RenderCopy(r, items[std::size_t(i)], nullptr, &dst);
        }
        // SDL may queue render commands, so the flush makes the copies happen inside the timed
        // iteration rather than in a later one.
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    // Textures go before the renderer that owns them, since destroying the renderer frees its
    // textures as well. The surface goes last because the renderer draws into it.
    for (auto* t : items) SDL_DestroyTexture(t);
    SDL_DestroyTexture(bg);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Each Arg becomes part of the run's name, giving ThroughDisplayTree/1024 and
// ThroughDisplayTree/960. The lookups in main use these exact strings and must change with them.
BENCHMARK(ThroughDisplayTree)->Arg(kH)->Arg(960)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightSdlBlits)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per frame so the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perFrameMs;
    // Runs without iterations, such as a skipped benchmark, leave no entry. A later run of the
    // same name replaces the earlier time. The base call still prints the usual table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs)
            if (run.iterations > 0)
                perFrameMs[run.benchmark_name()] = run.GetAdjustedRealTime();  // in the run's unit (ms)
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry, so each summary line is printed
    // only when its times were found. Times of 6 ms and 3 ms would print a ratio of 2.00.
    auto tree = reporter.perFrameMs.find("ThroughDisplayTree/1024"), sdl = reporter.perFrameMs.find("StraightSdlBlits");
    if (tree != reporter.perFrameMs.end() && sdl != reporter.perFrameMs.end() && sdl->second > 0)
        std::printf("display tree %.3f ms per frame, straight SDL %.3f ms per frame, ratio %.2f\n", tree->second,
                    sdl->second, tree->second / sdl->second);
    auto scaled = reporter.perFrameMs.find("ThroughDisplayTree/960");
    if (scaled != reporter.perFrameMs.end())
        std::printf("display tree with every picture scaled to 960/1024 %.3f ms per frame\n", scaled->second);
    benchmark::Shutdown();
    return 0;
}
