// Cost of a drawn frame at the headless size (540 x 960) on a full 12 x 12 board in the game's own
// look (backdrop, tiles, chips, bursts, sparks, beams), beside the same frames not drawn:
//   scene 0  the board at rest, waiting for a move;
//   scene 1  a chain of ten line bombs set off by one hit;
//   scene 2  two colour bombs swapped into each other (every chip of the board bursts).
// The busy scenes time every frame from the trigger until the board is still again. The figure that
// matters is the mean of the drawn frames (drawn 1), against a 1.5 ms budget: mean_ms by the wall
// clock, cpu_mean_ms by the thread's CPU clock (steadier on a busy machine); p99_ms shows the worst.
#include "FrameTimes.h"
#include "FullBoard.h"

#include "core/content/HitContext.h"
#include "core/content/Slot.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using bench_support::TestWorld;

enum Scene { AtRest, LineBombChain, ColorBombMix };

std::vector<std::string> Board(Scene scene) {
    std::vector<std::string> rows = bench_support::FullBoard();
    if (scene == LineBombChain) bench_support::PutLineBombChain(rows);
    if (scene == ColorBombMix) {
        bench_support::Put(rows, 5, 5, 'C');
        bench_support::Put(rows, 6, 5, 'C');
    }
    return rows;
}

// The game scene's backdrop behind the board; the field scales the board to the camera's view by
// itself, as in the game (12 slots of 0.7 and the frame across a 9:16 screen: about 0.8).
void FrameAsTheGame(TestWorld& w) {
    w.engine().Service<engine::Graphics>().backdrop = "background";
}

void Trigger(TestWorld& w, Scene scene) {
    if (scene == LineBombChain) {
        Slot& first = w.At(1, 1);
        first.Hit(HitContext(HitReason::BombExplosion, first.Self<Slot>()));
    }
    if (scene == ColorBombMix)
        dynamic_cast<MatchThreeSwapRule&>(w.rule()).SwapByPlayer(w.At(5, 5).Self<Slot>(), Side::Right);
}

bool Still(TestWorld& w) {
    return w.rule().GetMode() == PlayingMode::Wait && IsFieldStill();
}

void BM_BoardFrame(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    const bool drawn = state.range(1) != 0;
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld::Options options = bench_support::FullBoardOptions();
        options.screen = engine::HeadlessOptions{540, 960};
        options.presentation = true;
        TestWorld w(Board(scene), options);
        FrameAsTheGame(w);
        w.engine().Service<engine::Graphics>().drawEveryFrame = drawn;
        w.Settle();
        Trigger(w, scene);
        state.ResumeTiming();
        auto step = [&] { w.Frames(1); };
        if (scene == AtRest) {
            for (int i = 0; i < 300; ++i)
                frames.Time(step);
            continue;
        }
        // Until the rule waits on a still board for a tenth of a second.
        for (int still = 0, i = 0; still < 6 && i < 3600; ++i) {
            frames.Time(step);
            still = Still(w) ? still + 1 : 0;
        }
    }
    bench_support::ReportFrames(state, frames);
}
BENCHMARK(BM_BoardFrame)
    ->ArgsProduct({{AtRest, LineBombChain, ColorBombMix}, {0, 1}})
    ->ArgNames({"scene", "drawn"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
