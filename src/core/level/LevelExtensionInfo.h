#pragma once

#include "core/level/LevelParameter.h"
#include "core/level/SlotExtension.h"
#include "engine/Ref.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class ILevelExtension;

// The settings of one level extension (anti-gravity, walls, a dialogue): level-wide parameters and
// per-slot ones.
class LevelExtensionInfo {
public:
    engine::Ref<ILevelExtension> prefab;
    // The prototype name the document gave, kept when no such prototype is registered so that
    // writing the record back loses nothing.
    std::string prefabName;
    std::vector<LevelParameter> levelParameters;
    std::vector<SlotExtension> slotParameters;

    LevelExtensionInfo() = default;
    explicit LevelExtensionInfo(engine::Ref<ILevelExtension> prefab_);

    // The slot extension at that coordinate; null when the slot has none.
    SlotExtension* GetSlotExtension(int2 coord);
    const SlotExtension* GetSlotExtension(int2 coord) const;
    // The level parameter of that name; a missing one is added with the defaults.
    LevelParameter& LevelItem(std::string_view name);

    // Attribute type, then the `slot` elements, then the `level` elements; nothing at all when the
    // info names no prototype.
    void Serialize(pugi::xml_node into) const;
    // Reads the `slot` and `level` children into this info.
    void Deserialize(pugi::xml_node element);
    // A new info for the prototype named by the element's `type` (empty when no such prototype is
    // registered); nothing when the element has no `type`, or an empty one.
    static std::optional<LevelExtensionInfo> CteateAndDeserialize(pugi::xml_node element);
    LevelExtensionInfo Clone() const { return *this; }

    bool operator==(const LevelExtensionInfo&) const = default;
};

} // namespace Tessal::GameCore
