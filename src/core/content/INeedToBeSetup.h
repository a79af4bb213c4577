#pragma once

namespace Tessal::GameCore {

class Slot;
class SlotContent;

// Content that takes parameters from the level when the field is built (colour, layers, a
// generator's chances) and sets itself up when it is created in play.
class INeedToBeSetup {
public:
    virtual ~INeedToBeSetup() = default;
    // Created during play in `slot` (a match's bomb, a generated chip).
    virtual void OnSetup(Slot& slot) = 0;
    // Placed by the level: `info` is its content entry in the level record.
    virtual void OnSetupByContentInfo(Slot& slot, const SlotContent& info) = 0;
};

} // namespace Tessal::GameCore
