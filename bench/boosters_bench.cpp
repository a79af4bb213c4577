// Frame cost of the boosters on a full 12 x 12 field: a tornado's reshuffle and one firework, from
// the touch that sets each off until the rule waits again. The figure that matters is the worst
// frames (99th percentile), against a 2 ms budget.
#include "FrameTimes.h"
#include "FullBoard.h"
#include "support/TestWorld.h"

#include "core/boosters/BoosterAssistant.h"
#include "core/boosters/IBooster.h"
#include "core/content/Content.h"
#include "core/content/Slot.h"
#include "core/session/ControlAssistant.h"
#include "core/session/LevelRule.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

void RunBooster(benchmark::State& state, const char* booster) {
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld::Options o = bench_support::FullBoardOptions();
        o.documents.push_back("Boosters.xml");
        TestWorld w(bench_support::FullBoard(), o);
        auto& assistant = w.engine().world().CreateObject("Boosters").AddComponent<BoosterAssistant>();
        auto& control = w.engine().world().CreateObject("Control").AddComponent<ControlAssistant>();
        w.Settle();
        w.session().mBooster = Content::GetPrefab<IBooster>(booster);
        w.StepUntil([&] { return control.currentMode == ControlMode::Click; }, 120, "the booster asking");
        state.ResumeTiming();
        control.onClick(w.At(5, 5).Self<Slot>());
        int n = 0;
        while ((assistant.currentLogic || w.rule().GetMode() != PlayingMode::Wait) && n++ < 3600)
            frames.Time([&] { w.Frames(1); });
        state.counters["frames"] = n;
    }
    bench_support::ReportFrames(state, frames);
}

void BM_TornadoReshuffle(benchmark::State& state) {
    RunBooster(state, "Tornado");
}
BENCHMARK(BM_TornadoReshuffle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Firework(benchmark::State& state) {
    RunBooster(state, "Firework");
}
BENCHMARK(BM_Firework)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
