/*
 * Chooses colours for a group from the given list and the colours around it. The even and odd
 * types draw a single colour, AllUnkonwn filters the list, and EvenFinal yields nullopt, which
 * callers must tell apart from an empty vector.
 */
#include "core/rules/GroupColorGeneration.h"

#include "core/base/Utils.h"

#include "engine/Random.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// The list must not be empty, as there would be no valid index; both calls below check this first.
ItemColor PickOne(const std::vector<ItemColor>& from, engine::Random& random) {
    return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

bool MatchesAStraightNeighbour(const std::map<Side, ItemColor>& nears, ItemColor c) {
    for (Side s : Utils::straightSides)
        if (auto it = nears.find(s); it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c))
            return true;
    return false;
}

} // namespace

std::optional<std::vector<ItemColor>> GroupColorGeneration(const std::vector<ItemColor>& colors,
                                                           const std::map<Side, ItemColor>& nears,
                                                           LevelRule::GenerationType type,
                                                           engine::Random& random) {
    using Type = LevelRule::GenerationType;
    switch (type) {
    case Type::EvenSlots:
    case Type::OddSlots: {
        if (!colors.empty()) return std::vector<ItemColor>{PickOne(colors, random)};
        std::vector<ItemColor> distinct;
        // Repeats are dropped before the draw: red, red, blue leaves two entries, so red gains no
        // weight. All sides in the map count here, not just the straight ones.
        for (const auto& [side, c] : nears)
            if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
        // Nothing to draw from: the bake falls back to a level colour.
        if (distinct.empty()) return std::vector<ItemColor>{};
        return std::vector<ItemColor>{PickOne(distinct, random)};
    }
    case Type::AllUnkonwn: {
        std::vector<ItemColor> out;
        for (ItemColor c : colors)
            if (!MatchesAStraightNeighbour(nears, c)) out.push_back(c);
        // Empty when every colour matches a straight neighbour.
        return out;
    }
    case Type::EvenFinal:
        break;
    }
    return std::nullopt;
}

} // namespace Tessal::GameCore
