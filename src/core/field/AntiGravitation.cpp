/*
 * Replaces the falling directions of the slots with the sides marked true in the level data.
 */
#include "core/field/AntiGravitation.h"

#include "core/base/Utils.h"
#include "core/content/Slot.h"

namespace Tessal::GameCore {

namespace {

bool SaysTrue(const SlotExtension& extension, std::string_view name) {
    for (const LevelParameter& p : extension.parameters)
        if (p.name == name) return p.Bool();
    return false;
}

} // namespace

void AntiGravitation::Setup(const LevelExtensionInfo& settings) {
    ILevelExtension::Setup(settings);
    for (auto& [at, slot] : Slot::all) {
        if (!slot) continue;
        // Cleared before the lookup, so a slot without an extension ends up with no falling
        // direction.
        slot->falling.clear();
        const SlotExtension* extension = settings.GetSlotExtension(at);
        if (!extension) continue;
        // Sides are entered with empty slots before CulculateFallingSlot runs.
        for (Side side : Utils::straightSides)
            if (SaysTrue(*extension, Utils::ToString(side))) slot->falling[side] = {};
        slot->CulculateFallingSlot();
    }
}

} // namespace Tessal::GameCore
