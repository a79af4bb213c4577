// The swap rule's searches: every solution on a board and every possible move (with the solution
// each move would make), on random boards as the rule sees them while it waits for the player (no
// match present), and on boards read from a file. Then the same searches on a live field (reading
// the field included), and the autoplay bot's throughput headless without drawing.
//
//   bench_swaprule [benchmark flags] [--boards FILE]
//   bench_swaprule --autoplay LEVEL.xml --colors RGBYP --moves N   (one long unattended run)
// FILE holds text boards (R G B Y P O colours, '#' blocks, '.' holes, '*' universal chips; see
// core/rules/TextBoard.h), one per block of lines separated by blank lines.

#include "core/content/ContentKinds.h"
#include "core/rules/MatchBoard.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/rules/SwapAutoPlayer.h"
#include "core/rules/TextBoard.h"
#include "core/session/SessionInfo.h"

#include "support/TestWorld.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;

// Which matches a quiet board was drawn without.
enum class Drawn { WithoutLines, WithoutLinesOrSquares };

// A board without a line, filled at random and recoloured where a match is left, like a level
// after its colours were chosen. Drawn WithoutLines it may hold 2 x 2 squares (a rule without
// squares waits on such boards, and the search still reads them as the swap rule does); drawn
// WithoutLinesOrSquares it is what the swap rule waits on. 32 of them, so that branch prediction
// does not learn one board.
std::vector<TextBoard> QuietBoards(int size, int colors, Drawn drawn) {
    std::mt19937 gen(static_cast<unsigned>(size * 31 + colors));
    std::vector<TextBoard> out;
    MatchBoard probe;
    SolutionList found;
    static constexpr std::string_view kLetters = "RGBYPO";
    while (out.size() < 32) {
        std::vector<std::string> rows(static_cast<size_t>(size), std::string(static_cast<size_t>(size), 'R'));
        for (auto& r : rows)
            for (char& ch : r)
                ch = kLetters[gen() % static_cast<unsigned>(colors)];
        // Recolour matched cells until no match is left.
        for (int tries = 0; tries < 200; ++tries) {
            std::string text;
            for (const auto& r : rows)
                text += r + '\n';
            TextBoard board = TextBoard::Parse(text);
            board.Fill(probe, drawn == Drawn::WithoutLinesOrSquares);
            probe.FindSolutions(found);
            if (found.empty()) {
                out.push_back(board);
                break;
            }
            for (const BoardSolution& s : found.items) {
                const int2 p{s.x, s.y};
                rows[static_cast<size_t>(size - 1 - p.y)][static_cast<size_t>(p.x)] =
                    kLetters[gen() % static_cast<unsigned>(colors)];
            }
        }
    }
    return out;
}

std::vector<MatchBoard> Boards(const std::vector<TextBoard>& text) {
    std::vector<MatchBoard> out(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        text[i].Fill(out[i], true);
    return out;
}

void Report(benchmark::State& state, size_t moves, size_t boards) {
    state.counters["moves/board"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(boards ? boards : 1));
}

void RunFindMoves(benchmark::State& state, std::vector<MatchBoard>& boards) {
    MoveList moves;
    size_t i = 0, total = 0, calls = 0;
    for (auto _ : state) {
        boards[i].FindMoves(moves);
        benchmark::DoNotOptimize(moves.items.data());
        total += moves.size();
        ++calls;
        i = (i + 1) % boards.size();
    }
    Report(state, total, calls);
}

void RunFindSolutions(benchmark::State& state, std::vector<MatchBoard>& boards) {
    SolutionList solutions;
    size_t i = 0;
    for (auto _ : state) {
        boards[i].FindSolutions(solutions);
        benchmark::DoNotOptimize(solutions.items.data());
        i = (i + 1) % boards.size();
    }
}

// The quiet boards of the arguments {size, colours, squares drawn (1) or not (0)}.
// The counter "squares/board" says how many square matches a board holds on average.
std::vector<MatchBoard> QuietBoardsOf(benchmark::State& state) {
    const Drawn drawn = state.range(2) != 0 ? Drawn::WithoutLines : Drawn::WithoutLinesOrSquares;
    std::vector<MatchBoard> boards =
        Boards(QuietBoards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), drawn));
    SolutionList found;
    size_t squares = 0;
    for (MatchBoard& board : boards) {
        board.FindSolutions(found);
        for (const BoardSolution& s : found.items)
            squares += s.square ? 1 : 0;
    }
    state.counters["squares/board"] = static_cast<double>(squares) / static_cast<double>(boards.size());
    return boards;
}

void BM_FindMoves(benchmark::State& state) {
    auto boards = QuietBoardsOf(state);
    RunFindMoves(state, boards);
}

void BM_FindSolutions(benchmark::State& state) {
    auto boards = QuietBoardsOf(state);
    RunFindSolutions(state, boards);
}

// Boards right after a swap or a fall still hold matches: the search lists them.
void BM_FindSolutionsRandom(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int colors = static_cast<int>(state.range(1));
    std::mt19937 gen(7);
    std::vector<TextBoard> text;
    for (int k = 0; k < 32; ++k) {
        std::string t;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                t += "RGBYPO"[gen() % static_cast<unsigned>(colors)];
            t += '\n';
        }
        text.push_back(TextBoard::Parse(t));
    }
    auto boards = Boards(text);
    RunFindSolutions(state, boards);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int size : {8, 9, 12})
        for (int colors : {4, 5, 6})
            b->Args({size, colors});
}

// The quiet boards with squares left in them (1) and without (0).
void QuietSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"size", "colors", "squares"});
    for (int squares : {1, 0})
        for (int size : {8, 9, 12})
            for (int colors : {4, 5, 6})
                b->Args({size, colors, squares});
}

BENCHMARK(BM_FindMoves)->Apply(QuietSizes);
BENCHMARK(BM_FindSolutions)->Apply(QuietSizes);
BENCHMARK(BM_FindSolutionsRandom)->Apply(Sizes);

using testing_support::TestWorld;

// A shipped level under the swap rule, as it starts (colours chosen by the rule).
TestWorld::Options LevelOptions(const char* file, const char* colors, TestWorld::Loop loop) {
    TestWorld::Options o;
    o.loop = loop;
    o.level = std::string(TESSAL_RESOURCE_DIR) + "/Levels/" + file;
    o.colors = colors;
    o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
    o.mode = PlayingMode::Wait;
    o.onFailure = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return o;
}

struct ShippedLevel {
    const char* file;
    const char* colors;
};
// 8 x 8, 9 x 9, 12 x 12.
constexpr ShippedLevel kLevels[] = {
    {"Level02.xml", "RGBY"}, {"Level03.xml", "RGBYP"}, {"Level09.xml", "RGBYPO"}};

MatchThreeSwapRule& RuleOf(TestWorld& w) {
    return *engine::RefCast<MatchThreeSwapRule>(w.session().rule);
}

// The rule's FindMoves on a live field: the field read into a board, searched, and every move's
// solution turned into contents.
void BM_RuleFindMoves(benchmark::State& state) {
    const ShippedLevel& level = kLevels[state.range(0)];
    TestWorld w({}, LevelOptions(level.file, level.colors, TestWorld::Loop::Field));
    MatchThreeSwapRule& rule = RuleOf(w);
    size_t moves = 0, calls = 0;
    for (auto _ : state) {
        const std::vector<Move> found = rule.FindMoves();
        benchmark::DoNotOptimize(found.data());
        moves += found.size();
        ++calls;
    }
    Report(state, moves, calls);
    state.SetLabel(level.file);
}

// What the loop asks before every wait: is there a move at all.
void BM_RuleIsThereAnyMoves(benchmark::State& state) {
    const ShippedLevel& level = kLevels[state.range(0)];
    TestWorld w({}, LevelOptions(level.file, level.colors, TestWorld::Loop::Field));
    MatchThreeSwapRule& rule = RuleOf(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(rule.IsThereAnyMoves());
    state.SetLabel(level.file);
}

// The bot on a shipped level, headless and without drawing: moves per CPU second of the whole
// game loop (swap animation, matching, bombs, falls, refills), 100 moves an iteration.
void BM_AutoplayThroughput(benchmark::State& state) {
    const ShippedLevel& level = kLevels[state.range(0)];
    TestWorld w({}, LevelOptions(level.file, level.colors, TestWorld::Loop::Session));
    auto& bot = w.engine().world().CreateObject("AutoPlayer").AddComponent<SwapAutoPlayer>();
    bot.reportOnQuit = false;
    w.StepUntil([&] { return w.session().isPlaying; }, 600, "the level to start");
    int64_t moves = 0;
    double cpu = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        const int64_t target = bot.figures().moves + 100;
        w.StepUntil([&] { return bot.figures().moves >= target || !w.session().isPlaying; }, 100 * 600,
                    "100 moves");
        cpu += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        moves = bot.figures().moves;
    }
    state.counters["moves_per_cpu_s"] = cpu > 0 ? static_cast<double>(moves) / cpu : 0;
    state.counters["frames_per_move"] =
        moves > 0 ? static_cast<double>(bot.figures().frames) / static_cast<double>(moves) : 0;
    state.SetLabel(level.file);
}

BENCHMARK(BM_RuleFindMoves)->DenseRange(0, 2);
BENCHMARK(BM_RuleIsThereAnyMoves)->DenseRange(0, 2);
BENCHMARK(BM_AutoplayThroughput)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The bot on one level until it made `moves` moves (or the level ended); prints its figures.
int LongAutoplay(const std::string& level, const std::string& colors, int64_t moves) {
    TestWorld::Options o = LevelOptions("", colors.c_str(), TestWorld::Loop::Session);
    o.level = level;
    TestWorld w({}, o);
    auto& bot = w.engine().world().CreateObject("AutoPlayer").AddComponent<SwapAutoPlayer>();
    bot.reportOnQuit = false;
    bot.moveLimit = moves;
    w.StepUntil([&] { return w.session().isPlaying; }, 600, "the level to start");
    w.StepUntil([&] { return bot.figures().moves >= moves || !w.session().isPlaying; },
                static_cast<int>(std::min<int64_t>(moves * 600, 2000000000)), "the moves");
    std::printf("%s: %s; longest turn %lld frames, level %s\n", level.c_str(), bot.Report().c_str(),
                static_cast<long long>(bot.figures().longestTurnFrames),
                w.session().isPlaying ? "still playing" : "over");
    return bot.figures().moves >= moves ? 0 : 1;
}

int main(int argc, char** argv) {
    // Our own flags first; the rest is Google Benchmark's.
    std::vector<char*> rest{argv[0]};
    std::string boardsFile, autoplayLevel, colors = "RGBYP";
    int64_t moves = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--boards") == 0 && i + 1 < argc) {
            boardsFile = argv[++i];
        } else if (std::strcmp(argv[i], "--autoplay") == 0 && i + 1 < argc) {
            autoplayLevel = argv[++i];
        } else if (std::strcmp(argv[i], "--colors") == 0 && i + 1 < argc) {
            colors = argv[++i];
        } else if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc) {
            moves = std::atoll(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!autoplayLevel.empty()) return LongAutoplay(autoplayLevel, colors, moves);
    static std::vector<MatchBoard> fileBoards;
    if (!boardsFile.empty()) {
        std::ifstream in(boardsFile);
        if (!in) {
            std::cerr << "bench_swaprule: cannot read " << boardsFile << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            fileBoards = Boards(TextBoard::ParseMany(text.str()));
        } catch (const std::exception& e) {
            std::cerr << "bench_swaprule: " << boardsFile << ": " << e.what() << "\n";
            return 2;
        }
        if (fileBoards.empty()) {
            std::cerr << "bench_swaprule: " << boardsFile << " holds no board\n";
            return 2;
        }
        benchmark::RegisterBenchmark("BM_FindMoves/file",
                                     [](benchmark::State& s) { RunFindMoves(s, fileBoards); });
        benchmark::RegisterBenchmark("BM_FindSolutions/file",
                                     [](benchmark::State& s) { RunFindSolutions(s, fileBoards); });
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
