// Frame cost while special chips go off on a full 12 x 12 field: two colour bombs swapped into each
// other, and a chain of ten line bombs set off by one hit. The figure that matters is the worst
// frames (99th percentile), against a 2 ms budget.
#include "support/TestWorld.h"

#include "core/HitContext.h"
#include "core/ISlotContent.h"
#include "core/Project.h"
#include "core/Slot.h"
#include "core/rules/MatchThreeSwapRule.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

constexpr int kSize = 12;

// Six colours laid so that no line or square matches: neighbours in a row differ, and a column steps
// by two colours. The top row holds generators.
std::vector<std::string> FullField() {
    const std::string colours = "RGBYPO";
    std::vector<std::string> rows;
    for (int y = kSize - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kSize; ++x) {
            char c = colours[static_cast<size_t>((x + 2 * y) % 6)];
            row += y == kSize - 1 ? static_cast<char>(c - 'A' + 'a') : c;
        }
        rows.push_back(row);
    }
    return rows;
}

void Put(std::vector<std::string>& rows, int x, int y, char letter) {
    rows[static_cast<size_t>(kSize - 1 - y)][static_cast<size_t>(x)] = letter;
}

TestWorld::Options Options() {
    TestWorld::Options o;
    o.loop = TestWorld::Loop::Session;
    o.rule = "MatchThreeSwapRule";
    o.colors = "RGBYPO";
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
    o.specials.emplace('C', TestWorld::Special{"ColorBomb", SlotContent::Type::Chip, ItemColor::Unknown});
    o.specials.emplace('H', TestWorld::Special{"HorizontalBomb", SlotContent::Type::Chip, ItemColor::Red});
    o.specials.emplace('V', TestWorld::Special{"VerticalBomb", SlotContent::Type::Chip, ItemColor::Red});
    o.onFailure = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return o;
}

double TimedFrame(TestWorld& w) {
    const auto start = std::chrono::steady_clock::now();
    w.Frames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Steps six seconds, timing every frame, then until the rule waits again with a still field.
// Returns how many contents were destroyed meanwhile, so a run that set nothing off shows.
int TimeUntilSettled(TestWorld& w, std::vector<double>& frames) {
    int destroyed = 0;
    auto id =
        Project::onSlotContentDestroyed.AddListener([&](const engine::Ref<ISlotContent>&) { ++destroyed; });
    for (int i = 0; i < 6 * 60; ++i)
        frames.push_back(TimedFrame(w));
    w.Settle(3600);
    Project::onSlotContentDestroyed.RemoveListener(id);
    return destroyed;
}

void Report(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["p99_ms"] = frames[static_cast<size_t>(0.99 * static_cast<double>(frames.size() - 1))];
    state.counters["worst_ms"] = frames.back();
    state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_ColorBombMix(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> rows = FullField();
        Put(rows, 5, 5, 'C');
        Put(rows, 6, 5, 'C');
        TestWorld w(rows, Options());
        w.Settle();
        auto& rule = dynamic_cast<MatchThreeSwapRule&>(w.rule());
        rule.SwapByPlayer(w.At(5, 5).Self<Slot>(), Side::Right);
        state.ResumeTiming();
        state.counters["destroyed"] = TimeUntilSettled(w, frames);
    }
    Report(state, frames);
}
BENCHMARK(BM_ColorBombMix)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenLineBombChain(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        // A staircase: each row bomb's blast reaches the next column bomb and back.
        std::vector<std::string> rows = FullField();
        for (int k = 0; k < 5; ++k) {
            Put(rows, k + 1, k + 1, 'H');
            Put(rows, k + 2, k + 1, 'V');
        }
        TestWorld w(rows, Options());
        w.Settle();
        Slot& first = w.At(1, 1);
        first.Hit(HitContext(HitReason::BombExplosion, first.Self<Slot>()));
        state.ResumeTiming();
        state.counters["destroyed"] = TimeUntilSettled(w, frames);
    }
    Report(state, frames);
}
BENCHMARK(BM_TenLineBombChain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
