/*
 * Empties the shared list of slots that rockets are flying to; React does it in one step and
 * yields no result.
 */
#include "core/contents/RocketChipStackCleaner.h"

#include "core/contents/RocketChip.h"

namespace Tessal::GameCore {

bool RocketChipStackCleaner::IsSuitable() const {
    return !RocketChip::stack.empty();
}

engine::Producer<ReactionResult> RocketChipStackCleaner::React() {
    RocketChip::stack.clear();
    co_return;
}

} // namespace Tessal::GameCore
