#pragma once

#include <array>
#include <cstdint>

namespace Quorvin {

// One god of the picture cycle; its picture template is "GodPieces/<id>.xml".
struct GodPieceInfo {
    int32_t id = 0;
};

class GodPieceHelper {
public:
    // The gods in the order the levels show them.
    static constexpr std::array<GodPieceInfo, 5> listGodPieceInfo{{{1}, {2}, {3}, {4}, {5}}};
    static constexpr int godCount() { return static_cast<int>(listGodPieceInfo.size()); }
    // The god at `index`, taken round the cycle (a negative index counts from the end).
    static GodPieceInfo at(int index) {
        const int n = godCount();
        return listGodPieceInfo[static_cast<size_t>(((index % n) + n) % n)];
    }
};

} // namespace Quorvin
