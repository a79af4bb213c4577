#pragma once

// The full 12 x 12 board of the frame benchmarks, in the notation of TestWorld.
#include "support/TestWorld.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bench_support {

using testing_support::TestWorld;

constexpr int kBoardSize = 12;

// Six colours laid so that no line or square matches: neighbours in a row differ, and a column steps
// by two colours. The top row holds generators.
inline std::vector<std::string> FullBoard() {
    const std::string colours = "RGBYPO";
    std::vector<std::string> rows;
    for (int y = kBoardSize - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kBoardSize; ++x) {
            char c = colours[static_cast<size_t>((x + 2 * y) % 6)];
            row += y == kBoardSize - 1 ? static_cast<char>(c - 'A' + 'a') : c;
        }
        rows.push_back(row);
    }
    return rows;
}

// Puts `letter` at (x, y), counted from the bottom-left as the field counts.
inline void Put(std::vector<std::string>& rows, int x, int y, char letter) {
    rows[static_cast<size_t>(kBoardSize - 1 - y)][static_cast<size_t>(x)] = letter;
}

// A staircase of five row bombs and five column bombs: each blast reaches the next bomb.
inline void PutLineBombChain(std::vector<std::string>& rows) {
    for (int k = 0; k < 5; ++k) {
        Put(rows, k + 1, k + 1, 'H');
        Put(rows, k + 2, k + 1, 'V');
    }
}

// The session loop of the swap rule over six colours, with the chips, effects and bombs of the game:
// 'C' a colour bomb, 'H' a row bomb, 'V' a column bomb. Failures go to stderr.
inline TestWorld::Options FullBoardOptions() {
    using namespace Tessal::GameCore;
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

} // namespace bench_support
