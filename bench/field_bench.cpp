// Frame cost of a 12 x 12 field in headless mode: every column refilling at once (all chips falling
// in from the generators), and the same field at rest while the rule waits for the player. Each
// benchmark reports the mean and the 99th percentile of the frames it timed.
#include "FrameTimes.h"
#include "support/TestWorld.h"

#include "core/content/IChip.h"
#include "core/content/ILiveContent.h"
#include "core/motion/SettleTest.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

std::vector<std::string> EmptyField() {
    // Generators over the top row; the rest empty, so the first frames fill the whole field.
    std::vector<std::string> rows{"rgbyrgbyrgby"};
    for (int i = 0; i < 11; ++i)
        rows.emplace_back(12, '_');
    return rows;
}

TestWorld::Options Headless() {
    TestWorld::Options o;
    o.onFailure = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return o;
}

// Empties every slot: each column refills from its generator and every chip falls.
void EmptyEverySlot() {
    for (const auto& [at, slot] : Slot::all)
        if (engine::Ref<IChip> chip = slot->chip()) chip->Hide();
}

void BM_FieldFullRefill(benchmark::State& state) {
    TestWorld w(EmptyField(), Headless());
    w.Settle();
    bench_support::FrameTimes frames;
    int chipsMoving = 0;
    for (auto _ : state) {
        if (IsFieldStill()) {
            state.PauseTiming();
            EmptyEverySlot();
            w.Frames(1); // the emptied chips go at the end of this frame
            state.ResumeTiming();
        }
        frames.Time([&] { w.Frames(1); });
        for (const auto& c : ILiveContent::GetAll<IChip>())
            chipsMoving += c->falling ? 1 : 0;
    }
    bench_support::ReportFrames(state, frames);
    state.counters["moving_chips"] =
        static_cast<double>(chipsMoving) / static_cast<double>(frames.wall.size());
}
BENCHMARK(BM_FieldFullRefill)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_FieldAtRest(benchmark::State& state) {
    TestWorld w(EmptyField(), Headless());
    w.Settle();
    w.SetMode(PlayingMode::Wait);
    w.Frames(10);
    bench_support::FrameTimes frames;
    for (auto _ : state)
        frames.Time([&] { w.Frames(1); });
    bench_support::ReportFrames(state, frames);
}
BENCHMARK(BM_FieldAtRest)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
