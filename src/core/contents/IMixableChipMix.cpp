/*
 * Lets the chip with the higher mixing priority run the mix. Prepare() must come before
 * Destroying(), which awaits the stored routine.
 */
#include "core/contents/IMixableChipMix.h"

#include "core/content/IChip.h"
#include "core/content/IMixable.h"

#include <stdexcept>
#include <string>

namespace Tessal::GameCore {

bool IMixableChipMix::FirstLeads(const IMixable* first, const IMixable* second) {
    if (!first && !second) throw std::runtime_error(std::string(kNoMixable));
    if (!first) return false;
    if (!second) return true;
    // A tie goes to the second chip: 3 against 3 gives false.
    return first->GetMixingLogicPriority() > second->GetMixingLogicPriority();
}

void IMixableChipMix::Prepare(IChip& firstChip, IChip& secondChip) {
    auto* first = dynamic_cast<IMixable*>(&firstChip);
    auto* second = dynamic_cast<IMixable*>(&secondChip);
    // FirstLeads() throws when both are null, so the pointer used below is set.
    if (FirstLeads(first, second))
        logic.emplace(first->Mixing(secondChip.Self<IChip>()));
    else
        logic.emplace(second->Mixing(firstChip.Self<IChip>()));
}

engine::Routine IMixableChipMix::Destroying() {
    if (!logic) co_return;
    // Taking the routine out makes a second run end at once.
    engine::Routine leading = std::move(*logic);
    logic.reset();
    co_await leading;
}

} // namespace Tessal::GameCore
