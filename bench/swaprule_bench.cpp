// The swap rule's searches: every solution on a board and every possible move (with the solution
// each move would make), on random boards as the rule sees them while it waits for the player (no
// match present), and on boards read from a file.
//
//   bench_swaprule [benchmark flags] [--boards FILE]
// FILE holds text boards (R G B Y P O colours, '#' blocks, '.' holes, '*' universal chips; see
// core/rules/TextBoard.h), one per block of lines separated by blank lines.

#include "core/rules/MatchBoard.h"
#include "core/rules/TextBoard.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;

// A board without a match, filled cell by cell with colours that do not complete a line or a
// square, like a level after its colours were chosen. 32 of them, so that branch prediction does
// not learn one board.
std::vector<TextBoard> QuietBoards(int size, int colors) {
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
            board.Fill(probe, true);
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

void BM_FindMoves(benchmark::State& state) {
    auto boards = Boards(QuietBoards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    RunFindMoves(state, boards);
}

void BM_FindSolutions(benchmark::State& state) {
    auto boards = Boards(QuietBoards(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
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

BENCHMARK(BM_FindMoves)->Apply(Sizes);
BENCHMARK(BM_FindSolutions)->Apply(Sizes);
BENCHMARK(BM_FindSolutionsRandom)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    // Our own flag first; the rest is Google Benchmark's.
    std::vector<char*> rest{argv[0]};
    std::string boardsFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--boards") == 0 && i + 1 < argc) {
            boardsFile = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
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
