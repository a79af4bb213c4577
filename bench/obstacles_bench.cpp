// Frame cost of a turn on a 9 x 9 board full of layered obstacles (glass and dirt under the chips,
// ice, crates, stones), from the player's swap until the rule waits again; and the frames of each
// reaction run directly over a full board of its contents. Budgets: 2 ms at p99 for the turn, 1 ms
// for a reaction's frames.
#include "FrameTimes.h"
#include "support/TestWorld.h"

#include "core/content/Slot.h"
#include "core/contents/Dynamite.h"
#include "core/contents/DynamiteReaction.h"
#include "core/contents/Ice.h"
#include "core/contents/IceReaction.h"
#include "core/contents/IngredientReaction.h"
#include "core/contents/LavaChip.h"
#include "core/contents/LavaChipReaction.h"
#include "core/contents/WaterReaction.h"
#include "core/rules/MatchThreeSwapRule.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

constexpr int kSize = 9;

// Six colours with no line or square, generators on the top row; every third cell of a diagonal
// band is an obstacle letter.
std::vector<std::string> ObstacleBoard(const std::string& obstacles) {
    const std::string colours = "RGBYPO";
    std::vector<std::string> rows;
    for (int y = kSize - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kSize; ++x) {
            char c = colours[static_cast<size_t>((x + 2 * y) % 6)];
            if (!obstacles.empty() && y < kSize - 1 && (x + y) % 3 == 0)
                c = obstacles[static_cast<size_t>((x * 7 + y) % static_cast<int>(obstacles.size()))];
            else if (y == kSize - 1)
                c = static_cast<char>(c - 'A' + 'a');
            row += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// The session loop of the swap rule with the game's obstacles; `under` lays a modifier of the
// given layers under every chip that is no obstacle.
TestWorld::Options ObstacleWorld(TestWorld::Loop loop, const std::string& under = {}) {
    TestWorld::Options o;
    o.loop = loop;
    o.rule = "MatchThreeSwapRule";
    o.colors = "RGBYPO";
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml", "Obstacles.xml"};
    o.specials.emplace('I', TestWorld::Special{"Ice", SlotContent::Type::Block});
    o.specials.emplace('W', TestWorld::Special{"Sandwich", SlotContent::Type::Block});
    o.specials.emplace('T', TestWorld::Special{"StoneChip", SlotContent::Type::Chip});
    o.specials.emplace('D', TestWorld::Special{"Dynamite", SlotContent::Type::Chip, ItemColor::Red});
    o.specials.emplace('L', TestWorld::Special{"LavaChip", SlotContent::Type::Chip});
    o.specials.emplace('N', TestWorld::Special{"IngredientChip", SlotContent::Type::Chip});
    o.design = [under](LevelDesign& d) {
        int n = 0;
        for (SlotSettings& s : d.slots) {
            if (s.GetSlotContent("Ice")) {
                SlotContent chip("SimpleChip", SlotContent::Type::Chip);
                chip.Item("color").ItemColor = ItemColor::Green;
                s.content.push_back(std::move(chip));
            }
            if (SlotContent* crate = s.GetSlotContent("Sandwich")) crate->Item("layer").Int(3);
            if (SlotContent* d9 = s.GetSlotContent("Dynamite")) d9->Item("layer").Int(9);
            if (under.empty() || !s.GetSlotContent("SimpleChip")) continue;
            SlotContent m(under == "mixed" ? (n % 2 ? "Glass" : "Dirt") : under, SlotContent::Type::Modifier);
            m.Item("layer").Int(1 + n % 3);
            s.content.push_back(std::move(m));
            ++n;
        }
    };
    o.onFailure = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return o;
}

void BM_TurnOnALayeredBoard(benchmark::State& state) {
    bench_support::FrameTimes frames;
    int moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld w(ObstacleBoard("IWT"), ObstacleWorld(TestWorld::Loop::Session, "mixed"));
        w.Settle();
        auto& rule = dynamic_cast<MatchThreeSwapRule&>(w.rule());
        state.ResumeTiming();
        // Ten of the rule's own best moves, each timed frame by frame until the field waits again.
        for (int turn = 0; turn < 10; ++turn) {
            const std::vector<Move> found = rule.FindMoves();
            if (found.empty()) break;
            const Move best = *std::max_element(found.begin(), found.end(), [](const Move& a, const Move& b) {
                return a.potencial < b.potencial;
            });
            const int2 step = best.to - best.from;
            const Side side = step.x > 0   ? Side::Right
                              : step.x < 0 ? Side::Left
                              : step.y > 0 ? Side::Top
                                           : Side::Bottom;
            rule.SwapByPlayer(w.At(best.from.x, best.from.y).Self<Slot>(), side);
            ++moves;
            // The swap glides while the rule still waits; the turn ends when it waits again.
            bool left = false;
            for (int i = 0; i < 6 * 60; ++i) {
                frames.Time([&] { w.Frames(1); });
                const bool waiting = w.session().rule->mode == PlayingMode::Wait;
                if (left && waiting) break;
                left = left || !waiting;
            }
        }
    }
    state.counters["moves"] = moves;
    bench_support::ReportFrames(state, frames);
}
BENCHMARK(BM_TurnOnALayeredBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

engine::Routine DriveReaction(std::shared_ptr<Reaction> reaction, bool& ended) {
    engine::Producer<ReactionResult> running = reaction->React();
    while (co_await running.Next()) {
    }
    ended = true;
}

// Every frame of one direct run of the reaction over a full board of its contents.
template <class Kind>
void RunReaction(benchmark::State& state, const std::string& letters, const std::string& under) {
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        TestWorld w(ObstacleBoard(letters), ObstacleWorld(TestWorld::Loop::Field, under));
        w.Settle();
        Ice::crushed = false;
        LavaChip::crushed = false;
        bool ended = false;
        state.ResumeTiming();
        // The routine's first step runs as it starts: it is timed as the first frame.
        frames.Time([&] { w.field().StartRoutine(DriveReaction(std::make_shared<Kind>(), ended), "React"); });
        for (int i = 0; i < 10 * 60 && !ended; ++i)
            frames.Time([&] { w.Frames(1); });
    }
    bench_support::ReportFrames(state, frames);
}

void BM_IceReaction(benchmark::State& state) {
    RunReaction<IceReaction>(state, "I", {});
}
void BM_LavaReaction(benchmark::State& state) {
    RunReaction<LavaChipReaction>(state, "L", {});
}
void BM_DynamiteReaction(benchmark::State& state) {
    RunReaction<DynamiteReaction>(state, "D", {});
}
void BM_WaterReaction(benchmark::State& state) {
    RunReaction<WaterReaction>(state, "", "Water");
}
void BM_IngredientReaction(benchmark::State& state) {
    RunReaction<IngredientReaction>(state, "N", "IngredientHolder");
}
BENCHMARK(BM_IceReaction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LavaReaction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DynamiteReaction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WaterReaction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IngredientReaction)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
