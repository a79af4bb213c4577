// Frame cost while special chips go off on a full 12 x 12 field: two colour bombs swapped into each
// other, and a chain of ten line bombs set off by one hit. The figure that matters is the worst
// frames (99th percentile), against a 2 ms budget.
#include "FrameTimes.h"
#include "FullBoard.h"
#include "support/TestWorld.h"

#include "core/base/Project.h"
#include "core/content/HitContext.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/rules/MatchThreeSwapRule.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

using bench_support::FullBoard;
using bench_support::Put;

// Steps six seconds, timing every frame, then until the rule waits again with a still field.
// Returns how many contents were destroyed meanwhile, so a run that set nothing off shows.
int TimeUntilSettled(TestWorld& w, bench_support::FrameTimes& frames) {
    int destroyed = 0;
    auto id =
        Project::onSlotContentDestroyed.AddListener([&](const engine::Ref<ISlotContent>&) { ++destroyed; });
    for (int i = 0; i < 6 * 60; ++i)
        frames.Time([&] { w.Frames(1); });
    w.Settle(3600);
    Project::onSlotContentDestroyed.RemoveListener(id);
    return destroyed;
}

void BM_ColorBombMix(benchmark::State& state) {
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> rows = FullBoard();
        Put(rows, 5, 5, 'C');
        Put(rows, 6, 5, 'C');
        TestWorld w(rows, bench_support::FullBoardOptions());
        w.Settle();
        auto& rule = dynamic_cast<MatchThreeSwapRule&>(w.rule());
        rule.SwapByPlayer(w.At(5, 5).Self<Slot>(), Side::Right);
        state.ResumeTiming();
        state.counters["destroyed"] = TimeUntilSettled(w, frames);
    }
    bench_support::ReportFrames(state, frames);
}
BENCHMARK(BM_ColorBombMix)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenLineBombChain(benchmark::State& state) {
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        // A staircase: each row bomb's blast reaches the next column bomb and back.
        std::vector<std::string> rows = FullBoard();
        bench_support::PutLineBombChain(rows);
        TestWorld w(rows, bench_support::FullBoardOptions());
        w.Settle();
        Slot& first = w.At(1, 1);
        first.Hit(HitContext(HitReason::BombExplosion, first.Self<Slot>()));
        state.ResumeTiming();
        state.counters["destroyed"] = TimeUntilSettled(w, frames);
    }
    bench_support::ReportFrames(state, frames);
}
BENCHMARK(BM_TenLineBombChain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
