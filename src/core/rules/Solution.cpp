#include "core/rules/Solution.h"

#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "engine/Engine.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {

// A uniform pick among the contents that qualify; none when none does.
engine::Ref<ISlotContent> RandomOf(const std::vector<engine::Ref<ISlotContent>>& contents,
                                   const std::function<bool(const engine::Ref<ISlotContent>&)>& qualifies) {
    // Holds pointers into the caller's list, which must stay unchanged until the pick is copied
    // out.
    std::vector<const engine::Ref<ISlotContent>*> candidates;
    for (const auto& c : contents)
        if (qualifies(c)) candidates.push_back(&c);
    if (candidates.empty()) return {};
    // The first candidate lends its engine, so the filter must reject null contents.
    engine::Random& random = (*candidates.front())->engine().random();
    return *candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

engine::Ref<Slot> SlotOf(const engine::Ref<ISlotContent>& content) {
    return content ? content->slot : engine::Ref<Slot>();
}

} // namespace

engine::Ref<Slot> Solution::GetCenteredSlot(const Condition& condition) const {
    const auto qualifies = [&](const engine::Ref<ISlotContent>& c) {
        return static_cast<bool>(c) && (!condition || condition(*c));
    };
    const auto& swapped = MatchThreeSwapRule::lastSwaped;

    // Handles compare by address: only live entries count, so a slot of an earlier field cannot
    // stand for a new one made at the same place in memory.
    const auto swappedHere = [&](const engine::Ref<Slot>& slot) {
        return std::any_of(swapped.begin(), swapped.end(),
                           [&](const engine::Ref<Slot>& s) { return s && s.get() == slot.get(); });
    };
    for (const auto& c : contents)
        if (qualifies(c) && c->slot && swappedHere(c->slot)) return c->slot;

    if (square) {
        if (engine::Ref<Slot> own = Slot::HasSlot(x, y)) {
            engine::Ref<ISlotContent> current = own->GetCurrentContent();
            if (!condition || (current && condition(*current))) return own;
        }
        // When nothing qualifies there is no slot: a random special chip of the square would be
        // replaced by the new one, hidden before its own blast.
        return SlotOf(RandomOf(contents, qualifies));
    }

    if (vertical && horizontal && std::all_of(contents.begin(), contents.end(), qualifies)) {
        for (const auto& c : contents) {
            if (!c->slot) continue;
            const int2 at = c->slot->position;
            const bool crossing =
                std::all_of(contents.begin(), contents.end(), [&](const engine::Ref<ISlotContent>& d) {
                    return d->slot && (d->slot->position.x == at.x || d->slot->position.y == at.y);
                });
            if (crossing) return c->slot;
        }
    }

    if (contents.empty()) return {};
    const size_t middle = std::min(static_cast<size_t>(count / 2), contents.size() - 1);
    engine::Ref<ISlotContent> chosen = contents[middle];
    if (condition && !qualifies(chosen)) chosen = RandomOf(contents, qualifies);
    return SlotOf(chosen);
}

} // namespace Tessal::GameCore
