#pragma once

#include "core/base/PlayingMode.h"
#include "core/base/Side.h"
#include "core/field/IChipPhysic.h"
#include "core/motion/StraightChipPhysic.h"

#include "engine/Signal.h"

#include <optional>
#include <vector>

namespace Tessal::GameCore {

// Straight falls first; a chip also slides to a lower diagonal past a block beside it, or into a
// diagonal slot that nothing refills from above.
class RealisticChipPhysic : public IChipPhysic {
public:
    // Slots that generators refill by straight falls through slots without blocks.
    std::vector<engine::Ref<Slot>> straightSlots;
    StraightChipPhysic straightPhysic;
    std::vector<engine::Ref<Slot>> closed;
    std::vector<engine::Ref<Slot>> opened;

    // Listens for the Gravity mode, when the refilled columns are worked out again.
    void Initialize() override;
    engine::Ref<Slot> GetFallingSlot(Slot& currentSlot) override;

    void OnPlayingModeChanged(PlayingMode mode);

private:
    bool IsStraight(const Slot& slot) const;
    std::optional<engine::Signal<PlayingMode>::Id> listening_;
    // The lower diagonal on `diagonal`, judged by the side neighbour `side`; none when it fails.
    engine::Ref<Slot> Diagonal(Slot& from, Side side, Side diagonal, bool chipAbove) const;
};

} // namespace Tessal::GameCore
