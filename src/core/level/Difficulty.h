#pragma once

namespace Tessal::GameCore {

// How wide the spawn range of a card-based difficulty curve is; kept for level designers, no flow of
// the game reads it.
struct DifficultyInfo {
    int reached = 0;
    int spawnRange = 0;
};

class Difficulty {
public:
    static constexpr int NUM_CARD_PER_DIFFICULTY = 8;

    static constexpr int getSpawnRange(int n) { return 4 + n / NUM_CARD_PER_DIFFICULTY; }
    static constexpr bool hasNewDifficult(int n) { return n % NUM_CARD_PER_DIFFICULTY == 0; }
};

} // namespace Tessal::GameCore
