/*
 * Tells when gravity has finished by polling every live content once a frame and timing how long
 * the field stays still.
 */
#include "core/motion/SettleTest.h"

#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/field/SlotGenerator.h"

#include "engine/Time.h"

namespace Tessal::GameCore {

bool IsFieldStill() {
    for (const engine::Ref<ILiveContent>& content : ILiveContent::all) {
        // A handle whose content is gone gives null and is passed over.
        ILiveContent* live = content.get();
        if (!live) continue;
        if (auto* generator = dynamic_cast<SlotGenerator*>(live)) {
            const Slot* at = generator->slot.get();
            if (at && !at->chip() && !at->block) return false;
        } else if (auto* chip = dynamic_cast<IChip*>(live); chip && chip->falling) {
            return false;
        }
    }
    return true;
}

engine::Routine WaitForStillField(const engine::Time& time) {
    co_await engine::NextFrame{};
    double still = 0;
    for (;;) {
        if (IsFieldStill()) {
            still += time.deltaTime;
            // With frames of 0.04 s the third still frame in a row brings the count to 0.12 and
            // ends the wait.
            if (still > kStillFieldSeconds) co_return;
        } else {
            still = 0;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace Tessal::GameCore
