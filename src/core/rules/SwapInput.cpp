// The player's side of the swap rule: a drag on the field becomes a swap of two neighbouring chips,
// animated, kept when it makes a match (or a mix of two special chips), swung back otherwise.

#include "core/base/Project.h"
#include "core/base/Utils.h"
#include "core/content/Content.h"
#include "core/content/HitContext.h"
#include "core/content/IChip.h"
#include "core/content/Slot.h"
#include "core/contents/IChipMix.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Tessal::GameCore {

namespace {

float EaseInOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}

float SlotOffset() {
    return Project::main() ? Project::main()->slot_offset : 0.7f;
}

bool IsActive(const engine::Ref<Slot>& slot) {
    auto it = Slot::allActive.find(slot->position);
    return it != Slot::allActive.end() && it->second == slot;
}

// The slot's content is a chip: it has one and no block over it.
bool HoldsChip(const Slot& slot) {
    return slot.chip() && !slot.block;
}

void Place(const engine::Ref<IChip>& chip, engine::Vec3 at) {
    if (chip) chip->transform().SetPosition(at);
}

} // namespace

void MatchThreeSwapRule::Control(bool isBegan, bool isPress, bool IsOverUI, engine::Vec2 point) {
    if (isBegan) {
        // A new touch never acts on the slot of an earlier one: a press that begins over the UI or
        // off the field drags nothing.
        pressedSlot = {};
        if (IsOverUI) return;
        startPoint = point;
        engine::Collider2D* hit = engine::Physics2D::OverlapPoint(engine(), point);
        if (!hit) return;
        Slot* slot = hit->gameObject().GetComponentInParent<Slot>();
        pressedSlot = slot ? slot->Self<Slot>() : engine::Ref<Slot>();
    }
    if (!isPress) return;
    if (!pressedSlot || IsOverUI) return;
    const engine::Vec2 delta = point - startPoint;
    const float length = delta.Length();
    if (length <= SlotOffset() * 0.5f) return;
    for (Side side : Utils::straightSides) {
        const float cosine =
            (delta.x * static_cast<float>(Utils::X(side)) + delta.y * static_cast<float>(Utils::Y(side))) /
            length;
        const float degrees = std::acos(std::clamp(cosine, -1.0f, 1.0f)) / engine::kDegToRad;
        // A tiny margin keeps an exact diagonal on both of its sides, as the geometry says.
        if (degrees <= 45.0f + 1e-3f && pressedSlot && pressedSlot->chip()) SwapByPlayer(pressedSlot, side);
    }
    pressedSlot = {};
}

void MatchThreeSwapRule::SwapByPlayer(const engine::Ref<Slot>& slot, Side side) {
    if (GetMode() != PlayingMode::Wait || !slot) return;
    auto near = slot->nearSlot.find(side);
    if (near == slot->nearSlot.end() || !near->second) return;
    StartRoutine(SwapByPlayerRoutine(slot, near->second), "Swap");
}

bool MatchThreeSwapRule::SwapAllowed(const engine::Ref<Slot>& a, const engine::Ref<Slot>& b) const {
    const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
    if (!session || !session->isPlaying || session->GetMovesCount() <= 0 || swaping) return false;
    if (!a || !b || a == b || !IsActive(a) || !IsActive(b)) return false;
    if (!HoldsChip(*a) || !HoldsChip(*b)) return false;
    return Slot::IsInteractive(*a) && Slot::IsInteractive(*b);
}

engine::Routine MatchThreeSwapRule::SwapByPlayerRoutine(engine::Ref<Slot> a, engine::Ref<Slot> b) {
    // Every refusal is silent: nothing moves, nothing plays.
    if (!SwapAllowed(a, b)) co_return;
    engine::Ref<MatchThreeSwapRule> self = Self<MatchThreeSwapRule>();
    swaping = true;
    bool success = false;
    const engine::Ref<IChip> chipA = a->chip();
    const engine::Ref<IChip> chipB = b->chip();
    const BombMix* listed = FindMix(chipA->name(), chipB->name());
    PlaySound("SwapBegin");
    if (listed) {
        const BombMix mix = *listed;
        engine::Routine mixing = MixSwap(a, b, mix, success);
        co_await mixing;
    } else {
        engine::Routine swapping = PlainSwap(a, b, success);
        co_await swapping;
    }
    if (!self) co_return;
    if (success) {
        Project::onSwapSuccess.Invoke();
        if (const std::shared_ptr<SessionInfo> session = SessionInfo::current) {
            session->BurnMove();
            ++session->swapEvent;
        }
        lastSwaped = {a, b};
        ++totals.moves;
        // A generator that refilled a slot the mix emptied has started the cascade already: the
        // move is under way, and there is no Wait left to leave.
        if (GetMode() == PlayingMode::Wait) SetMode(PlayingMode::Matching);
    }
    swaping = false;
}

engine::Routine MatchThreeSwapRule::PlainSwap(engine::Ref<Slot> a, engine::Ref<Slot> b, bool& success) {
    engine::Ref<MatchThreeSwapRule> self = Self<MatchThreeSwapRule>();
    const engine::Ref<IChip> chipA = a->chip();
    const engine::Ref<IChip> chipB = b->chip();
    const engine::Vec3 posA = a->transform().position();
    const engine::Vec3 posB = b->transform().position();
    // The chips pass each other on an arc across the swap.
    const engine::Vec3 normal = a->x() == b->x() ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
    const float duration = swap_duration;
    const auto frame = [&](float progress, float side) {
        const float e = duration > 0 ? EaseInOutQuad(progress / duration) : 1.0f;
        const float k = std::clamp(e, 0.0f, 1.0f);
        const float arc = std::sin(e * 3.14f) * 0.2f;
        Place(chipA, posA + (posB - posA) * k + normal * (arc * side));
        Place(chipB, posB + (posA - posB) * k - normal * (arc * side));
    };

    float progress = 0;
    while (progress < duration) {
        frame(progress, 1);
        progress += static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // A chip that died on the way (nothing should, in Wait) ends the swap: the other goes home.
    if (!chipA || !chipB || !a || !b) {
        Place(chipA, posA);
        Place(chipB, posB);
        co_return;
    }
    Place(chipA, posB);
    Place(chipB, posA);
    a->SetChip(chipB);
    b->SetChip(chipA);

    const std::optional<Solution> atA = MatchAnaliz(a.get());
    const std::optional<Solution> atB = MatchAnaliz(b.get());
    if ((atA ? atA->count : 0) + (atB ? atB->count : 0) > 0) {
        success = true;
        co_return;
    }

    PlaySound("SwapFailed");
    ++totals.failedSwaps;
    while (progress > 0) {
        frame(progress, -1);
        progress -= static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (a && b && chipA && chipB) {
        b->SetChip(chipB);
        a->SetChip(chipA);
    }
    Place(chipA, posA);
    Place(chipB, posB);
}

engine::Routine MatchThreeSwapRule::MixSwap(engine::Ref<Slot> a, engine::Ref<Slot> b, const BombMix& mix,
                                            bool& success) {
    engine::Ref<MatchThreeSwapRule> self = Self<MatchThreeSwapRule>();
    const engine::Ref<IChip> chipA = a->chip();
    const engine::Ref<IChip> chipB = b->chip();
    const engine::Vec3 posA = a->transform().position();
    const engine::Vec3 posB = b->transform().position();
    const float duration = swap_duration;

    // Only the dragged chip travels; the other waits for it.
    for (float progress = 0; progress < duration;) {
        const float e = std::clamp(EaseInOutQuad(progress / duration), 0.0f, 1.0f);
        Place(chipA, posA + (posB - posA) * e);
        progress += static_cast<float>(engine().time().deltaTime);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (!chipA || !chipB || !a || !b) {
        Place(chipA, posA);
        co_return;
    }

    engine::Ref<IChipMix> made;
    try {
        made = Content::Emit<IChipMix>(mix.mixPrototype());
        if (!made) throw std::runtime_error(fmt::format("\"{}\" is no mix prototype", mix.mix));
        made->transform().SetPosition(chipB->transform().position());
        lastSwaped = {a, b};
        made->Prepare(*chipA, *chipB);
    } catch (const std::exception& e) {
        // Broken mix data: the swap does not happen.
        engine::Log::Error("Mix of {} and {} failed: {}", mix.firstBomb, mix.secondBomb, e.what());
        if (made) made->Kill();
        Place(chipA, posA);
        co_return;
    }
    const HitContext context(HitReason::Matching, std::vector<engine::Ref<Slot>>{a, b});
    a->Hit(context);
    b->Hit(context);
    made->Activate();
    ++matchDate;
    // Removed at once: the two chips do not explode on their own.
    if (chipA) chipA->Hide();
    if (chipB) chipB->Hide();
    mixTrick = true;
    ++matchTrick;
    ++totals.mixes;
    while (made) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    success = true;
}

} // namespace Tessal::GameCore
