#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessal::GameCore {

class IChip;
struct PrototypeNode;

// One row of the swap rule's table of special chips: which chip a match of this shape and size
// leaves behind. Rows are data of the rule prototype, scanned in order.
struct Combination {
    enum class Type : int32_t { Horizontal = 0, Vertical = 1, Cross = 2, Square = 3, Lined = 4, Any = 5 };

    // The special chip's prototype name; empty while the row names none (it still fits, and the
    // match then leaves nothing).
    std::string bombName;
    Type type = Type::Horizontal;
    int minCount = 4;

    bool horizontal() const { return type == Type::Horizontal || type == Type::Cross; }
    bool vertical() const { return type == Type::Vertical || type == Type::Cross; }
    bool square() const { return type == Type::Square; }

    // Whether a solution of this shape takes this row. `squares` is the rule's switch.
    bool Fits(int count, bool solutionHorizontal, bool solutionVertical, bool solutionSquare,
              bool squares) const;
    // The chip prototype the row names; none when it names none, or a name the registry does not
    // know (logged).
    engine::Ref<IChip> bomb() const;

    // A row from a `combination` element; throws ContentError for an unknown type.
    static Combination Read(const PrototypeNode& node);
    static std::optional<Type> ParseType(std::string_view text);
};

} // namespace Tessal::GameCore
