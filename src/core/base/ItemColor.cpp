#include "core/base/ItemColor.h"

#include <utility>

namespace Tessal::GameCore {

const std::array<ItemColor, 6> ItemColorUtils::physiscalColors{ItemColor::Red,    ItemColor::Green,
                                                               ItemColor::Blue,   ItemColor::Yellow,
                                                               ItemColor::Purple, ItemColor::Orange};

const std::array<ItemColor, 9> ItemColorUtils::allColors{
    ItemColor::Red,    ItemColor::Green,   ItemColor::Blue,      ItemColor::Yellow,   ItemColor::Purple,
    ItemColor::Orange, ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};

namespace {
constexpr std::array<std::pair<ItemColor, std::string_view>, 9> kNames{{
    {ItemColor::Red, "Red"},
    {ItemColor::Green, "Green"},
    {ItemColor::Blue, "Blue"},
    {ItemColor::Yellow, "Yellow"},
    {ItemColor::Purple, "Purple"},
    {ItemColor::Orange, "Orange"},
    {ItemColor::Unknown, "Unknown"},
    {ItemColor::Uncolored, "Uncolored"},
    {ItemColor::Universal, "Universal"},
}};
} // namespace

std::string_view ItemColorUtils::ToString(ItemColor c) {
    for (auto& [color, name] : kNames)
        if (color == c) return name;
    return "?";
}

std::optional<ItemColor> ItemColorUtils::Parse(std::string_view text) {
    for (auto& [color, name] : kNames)
        if (name == text) return color;
    return std::nullopt;
}

std::optional<ItemColor> ItemColorUtils::FromInt(int32_t value) {
    for (auto& [color, name] : kNames)
        if (static_cast<int32_t>(color) == value) return color;
    return std::nullopt;
}

} // namespace Tessal::GameCore
