#pragma once

#include "core/level/LevelParameter.h"

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class ISlotContent;

// One content of a slot in a level record: the prototype it is made from and its parameters.
class SlotContent {
public:
    enum class Type : int32_t { Chip = 0, Block = 1, Modifier = 2, Unknown = 3 };

    std::string name;
    Type type = Type::Chip;
    std::vector<LevelParameter> parameters;

    SlotContent() = default;
    SlotContent(std::string name_, Type type_) : name(std::move(name_)), type(type_) {}

    // The parameter of that name; a missing one is added with the defaults (a colour of Unknown).
    LevelParameter& Item(std::string_view parameterName);
    // The parameter of that name without adding one; null when there is none.
    const LevelParameter* Find(std::string_view parameterName) const;
    bool HasParameter(std::string_view parameterName) const { return Find(parameterName) != nullptr; }

    // The type of a content kind, by its base: chip, block, modifier, else Unknown.
    static Type GetContentType(const ISlotContent* content);

    // Attributes name and type, then one `p` element per parameter.
    void Serialize(pugi::xml_node into) const;
    static SlotContent Deserialize(pugi::xml_node element);
    SlotContent Clone() const { return *this; }

    bool operator==(const SlotContent&) const = default;
};

} // namespace Tessal::GameCore
