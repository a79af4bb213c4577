#pragma once

#include "core/content/HitReason.h"

#include "engine/Ref.h"

#include <type_traits>
#include <vector>

namespace Tessal::GameCore {

class Slot;

// What a hit comes from: the slots of the solution or blast, and why. Every context made from slots
// is announced on Project::onHitSolution.
class HitContext {
public:
    std::vector<engine::Ref<Slot>> group;
    HitReason reason = HitReason::Unknown;

    HitContext() = default;
    explicit HitContext(HitReason reason_) : reason(reason_) {}
    HitContext(HitReason reason_, std::vector<engine::Ref<Slot>> slots);
    HitContext(HitReason reason_, const engine::Ref<Slot>& slot);
    // Any sequence of slots (Ref<Slot> or Slot*).
    template <class Range>
    requires(!std::is_convertible_v<Range, engine::Ref<Slot>>)
        HitContext(HitReason reason_, const Range& slots)
        : HitContext(reason_, Collect(slots)) {}

private:
    template <class Range> static std::vector<engine::Ref<Slot>> Collect(const Range& slots) {
        std::vector<engine::Ref<Slot>> out;
        for (const auto& s : slots)
            out.push_back(ToRef(s));
        return out;
    }
    static engine::Ref<Slot> ToRef(const engine::Ref<Slot>& s) { return s; }
    static engine::Ref<Slot> ToRef(Slot* s);
};

} // namespace Tessal::GameCore
