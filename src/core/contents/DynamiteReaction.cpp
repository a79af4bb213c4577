#include "core/contents/DynamiteReaction.h"

#include "core/content/Slot.h"
#include "core/contents/Dynamite.h"
#include "core/session/SessionInfo.h"

#include <vector>

namespace Tessal::GameCore {

engine::Producer<ReactionResult> DynamiteReaction::React() {
    const std::vector<engine::Ref<Dynamite>> dynamites =
        ILiveContent::GetAll<Dynamite>([](Dynamite& d) { return d.slot && d.slot->isActiveSlot; });
    std::vector<engine::Ref<Dynamite>> burnt;
    for (const engine::Ref<Dynamite>& d : dynamites) {
        if (!d) continue;
        d->SetLayer(d->layer() - 1);
        d->OnChangeLayer(d->layer());
        if (d->layer() < 1) burnt.push_back(d);
    }
    if (burnt.empty()) co_return;
    // The move counter only counts up, so burning moves one by one would never reach zero: the
    // moves are taken away at once.
    if (SessionInfo* session = SessionInfo::current.get()) session->UseUpMoves();
    for (const engine::Ref<Dynamite>& d : burnt)
        if (d) d->Explosion();
    co_yield ReactionResult::Gravity;
}

} // namespace Tessal::GameCore
