// The play over the generated content, headless: one frame of play
// (update and render) at 30 fps against the straight blit of the same
// pictures; frames in which only the clock, or a ghost and a popup,
// changed, and a full redraw, each against that blit; the start of a
// level, the load of a scene pack, and the peak memory of a whole game
// played through every level.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/GameData.h"
#include "engine/GameManager.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/DataXML.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "engine/hiddenObject/HiddenObjectInterface.h"
#include "engine/hiddenObject/HiddenObjectItem.h"
#include "engine/menu/MenuServices.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/Tween.h"

namespace {

using engine::ActionManager;
using engine::GameState;

constexpr int kW = 600, kH = 1024;
constexpr double kFrameMs = 1000.0 / 30;

// The game flow and the play on a stage, with the shipped document and
// the menu pack; nothing of the host.
struct Game {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<engine::GameManager> manager;
    engine::HiddenObjectGamePtr play;

    Game() {
        rt::Loop::reset(clock);
        engine::Context::reset();
        std::filesystem::path dir = rt::Files::applicationDirectory();
        engine::DataXML::setPath(dir / "wispmeadow.xml");
        engine::GameData::setPath(dir / engine::GameData::DOCUMENT_FILE);
        stage = rt::Stage::create(kW, kH);
        rt::Stage::setInstance(stage);
        GameState::setVar("gameName", "wispmeadow");
        GameState::setVar("nativeGameWidth", double(kW));
        GameState::setVar("nativeGameHeight", double(kH));
        for (auto row :
             engine::DataXML::xml().child("vtrGame").child("gameVars").children("gameVar"))
            GameState::setVarFromDocument(row.attribute("varName").value(),
                                          row.attribute("varValue").value());
        engine::MenuServices::useAssetLibrary();
        loadPack("menuEmbed");
        manager = engine::GameManager::create();
        stage->addChild(manager);
        play = engine::HiddenObjectGame::create();
        stage->addChild(play);
    }
    ~Game() {
        stage->removeChildren();
        play.reset();
        manager.reset();
        rt::Stage::setInstance(nullptr);
        engine::Context::reset();
        rt::Loop::reset();
    }
    // When set, every frame is also drawn, as a window would draw it.
    rt::HeadlessBackend* drawing = nullptr;

    void frame() {
        clock->advance(kFrameMs);
        rt::Loop::instance().turn();
        if (drawing) drawing->present(*stage);
    }
    bool pumpUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) frame();
        return done();
    }
    bool loadPack(const std::string& name) {
        bool finished = false, ok = false;
        engine::AssetLibrary::loadAssetPack(name + engine::AssetLibrary::PACK_EXTENSION,
                                            [&](bool loaded) {
                                                finished = true;
                                                ok = loaded;
                                            });
        pumpUntil([&] { return finished; });
        return ok;
    }
    bool showLevel(int level) {
        ActionManager::doAction("showSceneNum," + std::to_string(level) + ",interface_story");
        return pumpUntil([&] { return GameState::getText("loadingNextLevel") == "false"; });
    }
    engine::HiddenObjectInterface& element() { return *play->hoInterface; }
};

void BM_PlayFrame(benchmark::State& state) {
    rt::LogCapture quiet;
    Game g;
    ActionManager::doAction("newGame");
    if (!g.showLevel(0)) return state.SkipWithError("the scene pack did not load");
    rt::HeadlessBackend backend;
    for (auto _ : state) {
        g.frame();
        backend.present(*g.stage);
        benchmark::DoNotOptimize(backend.frame()->pixels());
    }
    state.counters["items"] = double(g.element().currentItems.size());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

// A frame of the title screen at rest: the game's turn (the snow steps)
// and the drawing of what changed, as the window draws it.
void BM_TitleFrame(benchmark::State& state) {
    rt::LogCapture quiet;
    Game g;
    rt::HeadlessBackend backend;
    g.drawing = &backend;
    ActionManager::doAction(std::string(engine::GameManager::SHOW_MENU) + ",root");
    g.pumpUntil([] { return false; }, 300);  // the snow has filled its band
    for (auto _ : state) {
        g.frame();
        benchmark::DoNotOptimize(backend.frame()->pixels());
    }
    double a = 0;
    for (auto& r : backend.changedRects()) a += double(r.area());
    state.counters["redrawn"] = a / (kW * kH);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// The first text field on the stage showing `text`.
std::shared_ptr<rt::TextField> fieldShowing(rt::DisplayObject& o, const std::string& text) {
    if (auto* t = dynamic_cast<rt::TextField*>(&o); t && t->text() == text)
        return std::static_pointer_cast<rt::TextField>(t->self());
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (auto f = fieldShowing(*child, text)) return f;
    return nullptr;
}

// A level on screen and at rest, drawn once through the headless backend
// (the window's drawing path without the upload): the frames then measured
// change only what each benchmark changes, with no game turn between them.
struct RestingPlay {
    rt::LogCapture quiet;
    Game g;
    rt::HeadlessBackend backend;
    bool ok = false;
    RestingPlay() {
        ActionManager::doAction("newGame");
        if (!g.showLevel(0)) return;
        g.pumpUntil([] { return false; }, 90);  // the level's own entrance is over
        backend.present(*g.stage);
        ok = true;
    }
    void present() {
        backend.present(*g.stage);
        benchmark::DoNotOptimize(backend.frame()->pixels());
    }
    double redrawnShare() const {
        double a = 0;
        for (auto& r : backend.changedRects()) a += double(r.area());
        return a / (kW * kH);
    }
};

// Only the clock's text changes from one frame to the next.
void BM_FrameClockOnly(benchmark::State& state) {
    RestingPlay p;
    if (!p.ok) return state.SkipWithError("the scene pack did not load");
    auto clock = fieldShowing(*p.g.stage, GameState::getText("timeDisplay"));
    if (!clock) return state.SkipWithError("no clock on the stage");
    const std::string texts[] = {"2:47", "2:46"};
    int i = 0;
    for (auto _ : state) {
        clock->setText(texts[i++ & 1]);
        p.present();
    }
    state.counters["redrawn"] = p.redrawnShare();
}
BENCHMARK(BM_FrameClockOnly)->Unit(benchmark::kMillisecond);

// A ghost fading and a score popup rising (its glow makes it a layer).
void BM_FrameGhostAndPopup(benchmark::State& state) {
    RestingPlay p;
    if (!p.ok) return state.SkipWithError("the scene pack did not load");
    auto& play = p.g.element();
    engine::HiddenObjectItemPtr ghost;
    for (auto& item : play.currentItems)
        if (item->myType == engine::HiddenObjectItem::TYPE_GHOST) ghost = item;
    // A scene without ghosts: an item fades as a ghost would.
    if (!ghost && !play.currentItems.empty())
        ghost = play.currentItems[play.currentItems.size() / 2];
    if (!ghost) return state.SkipWithError("no item to fade");
    play.showScoreText("+100", 300, 400);
    rt::Tween::cancelAll();  // the frames below move it by hand
    const auto& layer = play.textOverlayLayer();
    if (!layer || layer->numChildren() == 0) return state.SkipWithError("no popup");
    auto popup = layer->getChildAt(layer->numChildren() - 1);
    p.backend.present(*p.g.stage);
    int i = 0;
    for (auto _ : state) {
        ++i;
        ghost->setAlpha(0.1 + 0.8 * ((i % 30) / 30.0));
        popup->setY(popup->y() - 1);
        popup->setAlpha(1 - (i % 60) / 60.0);
        if (i % 60 == 0) popup->setY(popup->y() + 60);
        p.present();
    }
    state.counters["redrawn"] = p.redrawnShare();
}
BENCHMARK(BM_FrameGhostAndPopup)->Unit(benchmark::kMillisecond);

// The same play frame drawn whole.
void BM_FrameFullRedraw(benchmark::State& state) {
    RestingPlay p;
    if (!p.ok) return state.SkipWithError("the scene pack did not load");
    for (auto _ : state) {
        rt::Renderer::renderStage(*p.g.stage, *p.backend.frame());
        benchmark::DoNotOptimize(p.backend.frame()->pixels());
    }
}
BENCHMARK(BM_FrameFullRedraw)->Unit(benchmark::kMillisecond);

SDL_Texture* texture(SDL_Renderer* r, const rt::BitmapData& b) {
    std::vector<std::uint32_t> straight(std::size_t(b.width()) * std::size_t(b.height()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            straight[std::size_t(y) * std::size_t(b.width()) + std::size_t(x)] = b.getPixel32(x, y);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       b.width(), b.height());
    SDL_UpdateTexture(t, nullptr, straight.data(), b.width() * 4);
    SDL_SetTextureBlendMode(t, b.transparent() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return t;
}

// The interface picture and every placed picture of the same level, drawn
// straight by SDL's software renderer: the floor for a frame.
void BM_RawBlitOfTheSamePictures(benchmark::State& state) {
    rt::LogCapture quiet;
    Game g;
    ActionManager::doAction("newGame");
    if (!g.showLevel(0)) return state.SkipWithError("the scene pack did not load");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) return state.SkipWithError("no SDL software renderer");
    struct Placed {
        SDL_Texture* t;
        SDL_Rect dst;
    };
    std::vector<Placed> placed;
    if (auto panel = engine::AssetLibrary::getBitmap("images/menu/interface.jpg"))
        placed.push_back({texture(r, *panel), {0, 0, panel->width(), panel->height()}});
    for (const auto& item : g.element().currentItems) {
        if (!item->myBitmap || !item->myBitmap->bitmapData()) continue;
        const auto& b = *item->myBitmap->bitmapData();
        placed.push_back({texture(r, b), {int(item->x()), int(item->y()), b.width(), b.height()}});
    }
    for (auto _ : state) {
        for (const auto& p : placed) SDL_RenderCopy(r, p.t, nullptr, &p.dst);
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(target->pixels);
    }
    for (auto& p : placed) SDL_DestroyTexture(p.t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    state.counters["pictures"] = double(placed.size());
}
BENCHMARK(BM_RawBlitOfTheSamePictures)->Unit(benchmark::kMillisecond);

// A level start over a loaded pack: the play menu rendered, the scene
// built, the items chosen, progress saved.
void BM_LevelStart(benchmark::State& state) {
    rt::LogCapture quiet;
    Game g;
    ActionManager::doAction("newGame");
    if (!g.showLevel(0)) return state.SkipWithError("the scene pack did not load");
    for (auto _ : state) {
        ActionManager::doAction("showMenu,interface_story");
        benchmark::DoNotOptimize(g.element().currentItems.size());
    }
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

// One scene pack read and registered, and every picture it registered
// asked for its pixels through the library, so the figure holds whether
// pictures are decoded at load or when first asked for.
void BM_LoadScenePack(benchmark::State& state) {
    rt::LogCapture quiet;
    const std::string name = std::to_string(state.range(0));
    std::vector<std::string> pictures;
    {
        std::ifstream in(rt::Files::applicationDirectory() / "wispmeadow" / (name + ".pack"),
                         std::ios::binary);
        rt::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        auto pack = rt::Pack::parse(bytes);
        if (!pack) return state.SkipWithError("the scene pack did not parse");
        for (const auto& entry : pack->entries())
            if (entry.kind == rt::AssetKind::Bitmap) pictures.push_back(entry.key);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>();
        state.ResumeTiming();
        if (!g->loadPack(name)) return state.SkipWithError("the scene pack did not load");
        for (const auto& key : pictures) {
            auto picture = engine::AssetLibrary::getBitmap(key);
            if (!picture) return state.SkipWithError("a picture of the pack is not registered");
            benchmark::DoNotOptimize(picture->pixels());
        }
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = double(pictures.size());
}
BENCHMARK(BM_LoadScenePack)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same pack's pictures decoded by SDL_image alone, nothing else done:
// what a pack load is measured against.
void BM_PlainDecodeOfScenePack(benchmark::State& state) {
    const auto path = rt::Files::applicationDirectory() / "wispmeadow" /
                      (std::to_string(state.range(0)) + ".pack");
    std::ifstream in(path, std::ios::binary);
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    auto pack = rt::Pack::parse(bytes);
    if (!pack) return state.SkipWithError("the scene pack did not parse");
    for (auto _ : state) {
        for (const auto& entry : pack->entries()) {
            if (entry.kind != rt::AssetKind::Bitmap) continue;
            SDL_Surface* s =
                IMG_Load_RW(SDL_RWFromConstMem(entry.bytes.data(), int(entry.bytes.size())), 1);
            if (s) SDL_FreeSurface(s);
        }
    }
}
BENCHMARK(BM_PlainDecodeOfScenePack)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(5);

// A whole new game: every level shown, its round found by the element's
// own find, the level left with its continue tap; peak memory after "won".
void fullGame() {
    rt::LogCapture quiet;
    Game g;
    // Every frame drawn: the pictures shown are decoded.
    rt::HeadlessBackend backend;
    g.drawing = &backend;
    ActionManager::doAction("newGame;showSceneNum,0,interface_story");
    int total = engine::GameData::levelCount();
    // The peak of this game alone: the benchmarks before it had their own,
    // and what they freed goes back first.
    ::malloc_trim(0);
    const bool ownPeak = bool(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
    auto peakMiB = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
        rusage use{};
        ::getrusage(RUSAGE_SELF, &use);
        return double(use.ru_maxrss) / 1024;
    };
    double afterTwo = 0;
    for (int level = 0; level < total; ++level) {
        if (level == 2) afterTwo = peakMiB();
        if (!g.pumpUntil([&] {
                return GameState::getText("loadingNextLevel") == "false" &&
                       GameState::getNumber("currentLevel") == level && g.element().acceptTaps;
            })) {
            std::printf("full game: level %d was not shown\n", level);
            return;
        }
        auto items = g.element().activeItemList;
        for (const auto& item : items) g.element().itemFound(item);
        ActionManager::doAction("nextLevel");
        g.pumpUntil([&] { return g.element().tapToContinue; });
        g.stage->tap(300, 700);
    }
    g.pumpUntil([&] { return GameState::getText("currentMenuName") == "won"; });
    const double whole = peakMiB();
    std::printf(
        "full game of %d levels: menu \"%s\", peak memory %.1f MiB (goal at most 100), after the "
        "first two levels %.1f MiB, growth %.1f MiB (goal at most 10)%s\n",
        total, GameState::getText("currentMenuName").c_str(), whole, afterTwo, whole - afterTwo,
        ownPeak ? "" : "; the process's peak, earlier benchmarks included");
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms, cpuMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& run : runs)
            if (run.iterations > 0) {
                ms[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuMs[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Saves go to a folder of the run's own, never the player's.
    auto home =
        std::filesystem::temp_directory_path() / ("play-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    rt::Files::setApplicationId("wispmeadow-bench");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto play = reporter.ms.find("BM_PlayFrame"),
         raw = reporter.ms.find("BM_RawBlitOfTheSamePictures");
    if (play != reporter.ms.end() && raw != reporter.ms.end() && raw->second > 0)
        std::printf("play frame %.3f ms (budget %.1f ms at 30 fps), raw blit %.3f ms, ratio %.2f\n",
                    play->second, kFrameMs, raw->second, play->second / raw->second);
    struct Goal {
        const char* name;
        const char* what;
        double most;
    } goals[] = {{"BM_FrameClockOnly", "clock-only frame", 0.1},
                 {"BM_FrameGhostAndPopup", "ghost and popup frame", 0.5},
                 {"BM_FrameFullRedraw", "full redraw", 1.2}};
    for (const auto& goal : goals) {
        auto it = reporter.ms.find(goal.name);
        if (it == reporter.ms.end() || raw == reporter.ms.end() || raw->second <= 0) continue;
        double ratio = it->second / raw->second;
        std::printf("%s %.3f ms, %.3f x the raw blit (goal at most %.1f x): %s\n", goal.what,
                    it->second, ratio, goal.most, ratio <= goal.most ? "met" : "missed");
    }
    for (const char* n : {"0", "7"}) {
        // CPU time: the machine may be busy with other work.
        auto load = reporter.cpuMs.find(std::string("BM_LoadScenePack/") + n + "/iterations:5"),
             plain = reporter.cpuMs.find(std::string("BM_PlainDecodeOfScenePack/") + n +
                                         "/iterations:5");
        if (load == reporter.cpuMs.end() || plain == reporter.cpuMs.end() || plain->second <= 0)
            continue;
        constexpr double kMost = 1.15;
        const double ratio = load->second / plain->second;
        std::printf(
            "scene pack %s (CPU): load with every picture's pixels %.1f ms, plain decode of its "
            "pictures %.1f ms, ratio %.2f (goal at most %.2f x): %s\n",
            n, load->second, plain->second, ratio, kMost, ratio <= kMost ? "met" : "missed");
    }
    fullGame();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
