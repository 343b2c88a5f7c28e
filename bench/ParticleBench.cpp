// One frame of the particle engine, the menu effects and the screen
// transitions on the 600 x 1024 stage. At 30 fps a frame has 33 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/TransitionManager.h"
#include "engine/effects/EffectBitmapRenderer.h"
#include "engine/effects/EffectDisplayRenderer.h"
#include "engine/effects/Fire.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/effects/ParticleEngine.h"
#include "engine/effects/ParticleStyle.h"
#include "engine/effects/Smoke.h"
#include "engine/effects/Snowfall.h"
#include "engine/transitions/core/TransitionBase.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int kW = 600, kH = 1024;

// A busy engine: an endless border emitter keeps it at its cap.
void BM_ParticleEngineFrame(benchmark::State& state) {
    rt::Loop::reset(std::make_shared<rt::ManualClock>());
    engine::ParticleEngine e(kW, kH);
    e.particlesFizzle = true;
    e.maxParticles = int(state.range(0));
    auto style = std::make_shared<engine::ParticleStyle>(e, 4, 0x000000, 0xFFFFFF);
    auto em = engine::ParticleEmitter::create(e);
    em->setSpawnArea(engine::SpawnAreaType::BORDER, 100, 200, 400, 500);
    em->infinite = true;
    em->spawnRate = 20;
    em->spawnSpeedY = -1;
    em->spawnSpeedYRandom = 2;
    em->minLife = 40000;
    em->maxLife = 80000;
    em->particleStyle = style;
    // Fills the engine before timing: 6 updates for a cap of 100 and 51 for 1000. The divisor
    // repeats the spawnRate set above, so the two need to change together.
    for (int i = 0; i < e.maxParticles / 20 + 1; ++i) e.update();
    for (auto _ : state) {
        e.update();
        benchmark::DoNotOptimize(e.bitmapData()->pixels());
    }
    // Read after the loop, so the report shows how many particles the last frame really held.
    state.counters["particles"] = e.numParticles();
}
BENCHMARK(BM_ParticleEngineFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Effect picks what is emitted and Renderer how it is shown. The emitters are warmed up first,
// then each iteration times one step together with one drawing.
template <class Effect, class Renderer>
void effectFrame(benchmark::State& state, int emitters, double warmSeconds) {
    rt::Loop::reset(std::make_shared<rt::ManualClock>());
    std::shared_ptr<engine::EffectRenderer> r;
    // The choice is made at compile time, so each renderer type needs only the constructor used in
    // its own branch: one takes a rectangle, the other takes nothing.
    if constexpr (std::is_same_v<Renderer, engine::EffectBitmapRenderer>)
        r = std::make_shared<Renderer>(0, 0, 400, 400);
    else
        r = std::make_shared<Renderer>();
    for (int i = 0; i < emitters; ++i) {
        auto fx = std::make_shared<Effect>();
        // Several emitters stand side by side, 20 apart: four of them sit at x = 250, 270, 290 and
        // 310.
        fx->x = 250 + 20 * i;
        fx->y = 290;
        fx->start();
        // Runs the started effect forward untimed, so that measuring does not begin with an effect
        // that has only just started.
        fx->runAhead(warmSeconds);
        r->addEmitter(fx);
    }
    // The step, and the frame's drawing of what it shows.
    auto frame = rt::BitmapData::create(660, 480, false, 0xFF000000);
    for (auto _ : state) {
        // A fixed step of one frame at 30 fps, whatever the machine's speed. The effect moves on
        // with each iteration, so the result averages many different frames.
        r->step(1.0 / 30);
        frame->draw(*r);
    }
    std::size_t n = 0;
    for (auto& e : r->emitters()) n += e->particles().size();
    state.counters["particles"] = double(n);
}

void BM_SnowFrame(benchmark::State& s) {
    effectFrame<engine::Snowfall, engine::EffectDisplayRenderer>(s, 1, 10);
}
void BM_SmokeFrame(benchmark::State& s) {
    effectFrame<engine::Smoke, engine::EffectBitmapRenderer>(s, 1, 12);
}
// Four fires share one renderer, so this figure is for the group and not for a single fire.
void BM_FireFrame(benchmark::State& s) {
    effectFrame<engine::Fire, engine::EffectBitmapRenderer>(s, 4, 3);
}
BENCHMARK(BM_SnowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmokeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FireFrame)->Unit(benchmark::kMillisecond);

// One frame of a transition half-way through.
void BM_TransitionFrame(benchmark::State& state, const char* name) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::Loop::reset(clock);
    auto stage = rt::Stage::create(kW, kH);
    // Paired with the reset to null at the end, which keeps this function's local stage from
    // staying on as the global instance for the next benchmark.
    rt::Stage::setInstance(stage);
    auto m = std::make_shared<engine::TransitionManager>(0, 0, kW, kH);
    stage->addChild(m);
    // The name and the time are set before doTransition, which starts the transition that
    // runningTransition then returns.
    m->currentTransition = name;
    m->transitionTime = 1;
    auto from = rt::BitmapData::create(kW, kH, false, 0xFF336699);
    auto to = rt::BitmapData::create(kW, kH, false, 0xFFCC9933);
    // The cast is unchecked, so a transition named below must derive from TransitionBase. The
    // clock is set to an absolute value: a duration of 1000 gives 500, which is half-way only for
    // a transition that began at clock zero.
    m->doTransition(from, to);
    // Held at t = 0.5: the clock does not move while measured.
    clock->set(static_cast<engine::TransitionBase&>(*m->runningTransition()).duration() / 2.0);
    // The transition's own step, then the stage drawn as the window gets it.
    auto frame = rt::BitmapData::create(kW, kH, false, 0xFF000000);
    for (auto _ : state) {
        m->runningTransition()->update();
        rt::Renderer::renderStage(*stage, *frame);
    }
    rt::Stage::setInstance(nullptr);
}
// The second argument labels the run in the report and the third is the string passed as name, so
// a new transition needs both.
BENCHMARK_CAPTURE(BM_TransitionFrame, crossFade, "crossFade")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, slideLeftSplit, "slideLeftSplit")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, flipPlane, "flipPlane")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, pageTurn, "pageTurn")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TransitionFrame, ripple, "ripple")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
