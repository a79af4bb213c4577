#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessal::GameCore {

// The six real chip colours and three markers: a colour still to be chosen (Unknown), content with
// no colour (Uncolored) and a colour that matches every other (Universal).
enum class ItemColor : int32_t {
    Red = 0,
    Green = 1,
    Blue = 2,
    Yellow = 3,
    Purple = 4,
    Orange = 5,
    Unknown = 100,
    Uncolored = 101,
    Universal = 102,
};

class ItemColorUtils {
public:
    static const std::array<ItemColor, 6> physiscalColors;
    static const std::array<ItemColor, 9> allColors;

    static bool IsPhysicalColor(ItemColor c) {
        auto v = static_cast<int32_t>(c);
        return v >= 0 && v < 100;
    }
    static bool IsUnknown(ItemColor c) { return c == ItemColor::Unknown; }
    static bool IsColored(ItemColor c) { return IsPhysicalColor(c) || IsUnknown(c); }
    static bool IsUniversalColor(ItemColor c) { return c == ItemColor::Universal; }
    static bool IsMatchableColor(ItemColor c) { return IsPhysicalColor(c) || IsUniversalColor(c); }
    static bool IsMatchWith(ItemColor a, ItemColor b) {
        if (!IsMatchableColor(a) || !IsMatchableColor(b)) return false;
        return a == b || IsUniversalColor(a) || IsUniversalColor(b);
    }

    // The enumeration name ("Purple"); "?" for a value outside it.
    static std::string_view ToString(ItemColor c);
    // The exact enumeration name; nothing for any other text.
    static std::optional<ItemColor> Parse(std::string_view name);
    // Only the nine defined values; an integer from a file outside them gives nothing.
    static std::optional<ItemColor> FromInt(int32_t value);
};

} // namespace Tessal::GameCore
