#include "core/content/HitContext.h"

#include "core/base/Project.h"
#include "core/content/Slot.h"

namespace Tessal::GameCore {

// Listeners run inside the constructor, once group and reason are set, so they see the context
// before its creator does.
HitContext::HitContext(HitReason reason_, std::vector<engine::Ref<Slot>> slots)
    : group(std::move(slots)), reason(reason_) {
    Project::onHitSolution.Invoke(*this);
}

HitContext::HitContext(HitReason reason_, const engine::Ref<Slot>& slot) : group{slot}, reason(reason_) {
    Project::onHitSolution.Invoke(*this);
}

// A null pointer becomes an empty reference.
engine::Ref<Slot> HitContext::ToRef(Slot* s) {
    return s ? s->Self<Slot>() : engine::Ref<Slot>();
}

} // namespace Tessal::GameCore
