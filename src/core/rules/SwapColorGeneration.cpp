/*
 * Picks the colours a randomly coloured slot may take, judged against its neighbours. The caller
 * gets a list: several candidates for the filtering types, at most one for the drawing types.
 */
#include "core/rules/SwapColorGeneration.h"

#include "core/base/Utils.h"

#include "engine/Random.h"

namespace Tessal::GameCore {

namespace {

// A side with no entry in the map counts as no match, so border slots need no special handling.
bool MatchesOn(const std::map<Side, ItemColor>& nears, Side side, ItemColor c) {
    auto it = nears.find(side);
    return it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c);
}

// The list must not be empty; the function below checks that before each call. A colour listed
// twice has two chances to be drawn.
ItemColor Pick(const std::vector<ItemColor>& from, engine::Random& random) {
    return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

} // namespace

std::optional<std::vector<ItemColor>> SwapColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          LevelRule::GenerationType type,
                                                          engine::Random& random) {
    using Type = LevelRule::GenerationType;
    switch (type) {
    case Type::AllUnkonwn:
    case Type::EvenFinal: {
        std::vector<ItemColor> out;
        for (ItemColor c : colors) {
            bool free = true;
            for (Side s : Utils::straightSides)
                free = free && !MatchesOn(nears, s, c);
            if (free) out.push_back(c);
        }
        return out;
    }
    case Type::EvenSlots:
    case Type::OddSlots: {
        std::vector<ItemColor> kept;
        for (ItemColor c : colors) {
            // Red on the left and red on the right rule out red. Red on the left and on top does
            // not, since those sides are not opposite.
            bool completesLine = false;
            for (Side s : Utils::straightSides)
                completesLine =
                    completesLine || (MatchesOn(nears, s, c) && MatchesOn(nears, Utils::MirrorSide(s), c));
            if (!completesLine) kept.push_back(c);
        }
        if (!kept.empty()) return std::vector<ItemColor>{Pick(kept, random)};
        // No candidates at all: nothing to draw from, the bake falls back to a level colour.
        if (colors.empty()) return std::vector<ItemColor>{};
        return std::vector<ItemColor>{Pick(colors, random)};
    }
    }
    // Unlike an empty list, which means that no colour fits, this says the type is not handled
    // here.
    return std::nullopt;
}

} // namespace Tessal::GameCore
