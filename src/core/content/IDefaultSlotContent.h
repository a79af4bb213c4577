#pragma once

namespace Tessal::GameCore {

class LevelDesign;
class SlotSettings;

// Content the level editor puts into new slots where it fits.
class IDefaultSlotContent {
public:
    virtual ~IDefaultSlotContent() = default;
    virtual bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const = 0;
};

} // namespace Tessal::GameCore
