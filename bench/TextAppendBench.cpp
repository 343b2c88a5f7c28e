// Lines appended to a log field: the console and the host's debug field
// take thousands of lines, and each append should cost what it adds.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/display/Stage.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/text/TextField.h"

namespace {

std::shared_ptr<rt::TextField> logField() {
    auto t = rt::TextField::create();
    t->setDefaultTextFormat(rt::TextFormat("Arial", 10, 0x000000));
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setSize(570, 570);
    t->setText("[Sandbox Start]");
    return t;
}

// 15,000 lines appended one at a time, the box scrolled to the end after each.
void BM_AppendLines(benchmark::State& state) {
    const int lines = int(state.range(0));
    for (auto _ : state) {
        auto t = logField();
        for (int i = 0; i < lines; ++i) {
            t->appendText("\nhost: line " + std::to_string(i) + " of the log, as long as most are");
            t->setScrollV(t->maxScrollV());
        }
        benchmark::DoNotOptimize(t->numLines());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_AppendLines)->Arg(2000)->Arg(15000)->Unit(benchmark::kMillisecond);

// One line appended and the box drawn, once the log already holds many lines.
void BM_AppendAndDrawToALongLog(benchmark::State& state) {
    auto stage = rt::Stage::create(600, 800);
    auto t = logField();
    stage->addChild(t);
    for (int i = 0; i < state.range(0); ++i) t->appendText("\nearlier line " + std::to_string(i));
    rt::HeadlessBackend backend;
    int i = 0;
    for (auto _ : state) {
        t->appendText("\nnew line " + std::to_string(i++));
        t->setScrollV(t->maxScrollV());
        backend.present(*stage);
    }
}
BENCHMARK(BM_AppendAndDrawToALongLog)->Arg(15000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
