/*
 * Reads rows of the special chip table and tests them against a match. Read turns prototype text
 * into a row, with ParseType accepting a shape by name or by number; Fits then judges a solution
 * against that row, and bomb() looks up its chip by name at each call, so the row itself holds no
 * prototype.
 */
#include "core/rules/Combination.h"

#include "core/content/Content.h"
#include "core/content/ContentError.h"
#include "core/content/IChip.h"
#include "core/content/PrototypeData.h"

#include "engine/Log.h"

#include <array>
#include <charconv>
#include <fmt/format.h>
#include <utility>

namespace Tessal::GameCore {

namespace {
constexpr std::array<std::pair<std::string_view, Combination::Type>, 6> kTypes{{
    {"Horizontal", Combination::Type::Horizontal},
    {"Vertical", Combination::Type::Vertical},
    {"Cross", Combination::Type::Cross},
    {"Square", Combination::Type::Square},
    {"Lined", Combination::Type::Lined},
    {"Any", Combination::Type::Any},
}};
} // namespace

bool Combination::Fits(int count, bool solutionHorizontal, bool solutionVertical, bool solutionSquare,
                       bool squares) const {
    // The count is a lower bound for every shape, so a row with minCount 4 also takes a match of
    // 6.
    if (minCount > count) return false;
    switch (type) {
    case Type::Any:
    case Type::Lined:
        return true;
    case Type::Square:
        return squares && solutionSquare;
    case Type::Horizontal:
    case Type::Vertical:
    case Type::Cross:
        // Both directions must agree exactly: a Vertical row refuses a solution that also runs
        // horizontally, which only a Cross row accepts here.
        return solutionHorizontal == horizontal() && solutionVertical == vertical();
    }
    return false;
}

engine::Ref<IChip> Combination::bomb() const {
    if (bombName.empty()) return {};
    engine::Ref<IChip> chip = Content::GetPrefab<IChip>(bombName);
    if (!chip) engine::Log::Error("Combination names \"{}\", which is no chip prototype", bombName);
    return chip;
}

std::optional<Combination::Type> Combination::ParseType(std::string_view text) {
    for (const auto& [name, value] : kTypes)
        if (name == text) return value;
    int number = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "3" gives Square, while "3x" stops early and is refused.
    // The limit 5 is the last enumerator, so it has to follow any change to Type.
    if (ec == std::errc() && end == text.data() + text.size() && number >= 0 && number <= 5)
        return static_cast<Type>(number);
    return std::nullopt;
}

Combination Combination::Read(const PrototypeNode& node) {
    Combination row;
    row.bombName = node.String("bomb");
    const std::string type = node.String("type", "Horizontal");
    const auto parsed = ParseType(type);
    if (!parsed) throw ContentError(fmt::format("combination: unknown type \"{}\"", type));
    row.type = *parsed;
    row.minCount = node.Int("minCount", row.minCount);
    return row;
}

} // namespace Tessal::GameCore
