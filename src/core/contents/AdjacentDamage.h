#pragma once

#include "engine/Ref.h"
#include "engine/Signal.h"

namespace Tessal::GameCore {

class ISlotContent;

// Obstacles that a match breaks by touching them (ice, stones, sandwiches): when a chip next to one,
// or in its slot, is destroyed by a match, rocket or node bomb, the obstacle's slot takes one hit.
class AdjacentDamage {
public:
    enum class Guard {
        // Only the neighbour's own test: a sandwich is hit whatever destroyed the chip's neighbour.
        None,
        // Also skip when this obstacle is already going, when the content is the obstacle itself, or
        // when it is a stone (stones never break stones).
        SelfAndStones,
    };

    AdjacentDamage() = default;
    AdjacentDamage(const AdjacentDamage&) = delete;
    AdjacentDamage& operator=(const AdjacentDamage&) = delete;
    ~AdjacentDamage() { Stop(); }

    // Starts listening for `owner`; the listener dies with it.
    void Listen(ISlotContent& owner, Guard guard);
    void Stop();

    // Whether destroying `destroyed` damages `owner`.
    static bool Damages(ISlotContent& owner, const ISlotContent& destroyed, Guard guard);

private:
    engine::Signal<const engine::Ref<ISlotContent>&>::Id id_ = 0;
};

} // namespace Tessal::GameCore
