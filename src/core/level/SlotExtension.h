#pragma once

#include "core/base/int2.h"
#include "core/level/LevelParameter.h"

#include <pugixml.hpp>
#include <vector>

namespace Tessal::GameCore {

// The settings a level extension keeps for one slot.
struct SlotExtension {
    int2 coord;
    std::vector<LevelParameter> parameters;

    // The parameter of that name; a missing one is added with the defaults.
    LevelParameter& Item(std::string_view name);

    // Attribute coord, then one `param` element per parameter.
    void Serialize(pugi::xml_node into) const;
    static SlotExtension Deserialize(pugi::xml_node element);
    SlotExtension Clone() const { return *this; }

    bool operator==(const SlotExtension&) const = default;
};

} // namespace Tessal::GameCore
