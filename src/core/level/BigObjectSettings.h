#pragma once

#include "core/base/int2.h"
#include "core/level/SlotContent.h"

#include <pugixml.hpp>

namespace Tessal::GameCore {

// A content that covers several slots, anchored at one of them.
struct BigObjectSettings {
    SlotContent content;
    int2 position;

    // Attribute position, then one `c` element.
    void Serialize(pugi::xml_node into) const;
    static BigObjectSettings Deserialize(pugi::xml_node element);
    BigObjectSettings Clone() const { return *this; }

    bool operator==(const BigObjectSettings&) const = default;
};

} // namespace Tessal::GameCore
