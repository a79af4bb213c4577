#pragma once

#include "core/base/int2.h"
#include "core/level/SlotContent.h"

#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// One slot of a level record with its contents in file order.
class SlotSettings {
public:
    int2 position;
    std::vector<SlotContent> content;

    SlotSettings() = default;
    explicit SlotSettings(int2 position_) : position(position_) {}

    // The first content of type Chip / Block; null when there is none.
    SlotContent* chip() { return First(SlotContent::Type::Chip); }
    const SlotContent* chip() const { return First(SlotContent::Type::Chip); }
    SlotContent* block() { return First(SlotContent::Type::Block); }
    const SlotContent* block() const { return First(SlotContent::Type::Block); }
    // The block if there is one, else the chip.
    SlotContent* current() { return block() ? block() : chip(); }
    const SlotContent* current() const { return block() ? block() : chip(); }

    bool HasContent(std::string_view name) const { return GetSlotContent(name) != nullptr; }
    SlotContent* GetSlotContent(std::string_view name);
    const SlotContent* GetSlotContent(std::string_view name) const;

    // Attribute position, then one `c` element per content.
    void Serialize(pugi::xml_node into) const;
    static SlotSettings Deserialize(pugi::xml_node element);
    SlotSettings Clone() const { return *this; }

    bool operator==(const SlotSettings&) const = default;

private:
    SlotContent* First(SlotContent::Type type);
    const SlotContent* First(SlotContent::Type type) const;
};

} // namespace Tessal::GameCore
