#pragma once

#include "core/base/ItemColor.h"
#include "core/base/int2.h"

#include <pugixml.hpp>
#include <string>

namespace Tessal::GameCore {

// A named value of a level, a slot content, a goal or an extension. One element carries every kind of
// value; each reader takes the one it needs.
struct LevelParameter {
    std::string name;
    float Float = 0;
    GameCore::ItemColor ItemColor = GameCore::ItemColor::Unknown;
    int2 Coordinate;
    std::string Text;

    LevelParameter() = default;
    explicit LevelParameter(std::string name_) : name(std::move(name_)) {}

    // `Float` rounded to the nearest integer, halves to even; writing stores the integer.
    int Int() const;
    void Int(int value) { Float = static_cast<float>(value); }
    // True exactly when `Float` is 1; writing stores 1 or 0.
    bool Bool() const { return Float == 1.0f; }
    void Bool(bool value) { Float = value ? 1.0f : 0.0f; }

    // Attributes name, value, coord, color (in this order); the text is the element's content.
    void Serialize(pugi::xml_node into) const;
    static LevelParameter Deserialize(pugi::xml_node element);
    LevelParameter Clone() const { return *this; }

    bool operator==(const LevelParameter&) const = default;
};

} // namespace Tessal::GameCore
