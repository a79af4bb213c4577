#pragma once

#include "core/base/Side.h"
#include "core/base/int2.h"
#include "core/content/Slot.h"
#include "core/level/ILevelExtension.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tessal::GameCore {

class SlotSettings;

// Walls between neighbouring slots: no chip falls, swaps or matches across one. A slot's "v"
// parameter puts a wall along its left edge, "h" along its bottom edge.
class Wall : public ILevelExtension {
public:
    static constexpr const char* vertKey = "v";
    static constexpr const char* horizKey = "h";

    using SlotsByPosition = std::map<int2, const SlotSettings*, Int2Order>;
    struct Coord {
        int2 at;
        bool vertical = false;
    };

    // The art of one wall segment and how thick it is drawn, in world units.
    std::string sprite = "wall_segment";
    float thickness = 0.1f;
    // Where segments are drawn: cells whose left edge, and cells whose bottom edge, has a wall.
    std::vector<int2> vertical;
    std::vector<int2> horizontal;

    void Configure(const PrototypeData& data) override;
    void Setup(const LevelExtensionInfo& settings) override;

    // Where the wall between `coord` and its neighbour on `side` is kept; none for a slanted side
    // or a neighbour that is no slot of the level.
    static std::optional<Coord> GetCoord(int2 coord, Side side, const SlotsByPosition& slots);
    static bool IsWall(int2 coord, Side side, const SlotsByPosition& slots, const LevelExtensionInfo& info);

private:
    void RebuildBorders();

    std::vector<engine::Ref<engine::GameObject>> segments_;
};

} // namespace Tessal::GameCore
