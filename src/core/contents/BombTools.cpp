/*
 * Stateless helpers that find slots, hit them and pick colours for the blasts. They read the
 * shared slot maps and the current session, and each session lookup has a fallback for when none
 * runs. HitAndShow is the common path for damage: it passes the hit to the slot and then displays
 * the points.
 */
#include "core/contents/BombTools.h"

#include "core/base/Utils.h"
#include "core/content/IContentAnimator.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/ScoreEffect.h"
#include "core/session/SessionInfo.h"

#include "engine/Random.h"
#include "engine/Transform.h"

namespace Tessal::GameCore::BombTools {

engine::Ref<Slot> ActiveSlot(int2 at) {
    auto found = Slot::allActive.find(at);
    return found == Slot::allActive.end() ? engine::Ref<Slot>() : found->second;
}

// With a session this tests the area alone, so a cell without a slot can pass; ActiveSlot also
// needs the slot to exist.
bool InActiveArea(int2 at) {
    if (const SessionInfo* session = SessionInfo::current.get()) return session->activeArea.IsItInclude(at);
    return Slot::all.count(at) > 0;
}

int HitAndShow(Slot& slot, const HitContext& context, float size) {
    engine::Ref<Slot> held = slot.Self<Slot>();
    const int points = slot.Hit(context);
    // A hit may end the slot's life (a listener that rebuilds the field); show nothing then.
    if (held) ScoreEffect::ShowScore(held->transform().position(), points, held->color(), size);
    return points;
}

void ExplodeInSlot(ISlotContent& bomb) {
    if (engine::Ref<Slot> at = bomb.slot) HitAndShow(*at, HitContext());
}

ItemColor RandomLevelColor(engine::Random& random) {
    std::vector<ItemColor> colors;
    // A colour shown for two levels is listed twice, which doubles its share of the draw.
    if (const SessionInfo* session = SessionInfo::current.get())
        for (const auto& [level, shown] : session->colorMask)
            if (ItemColorUtils::IsPhysicalColor(shown)) colors.push_back(shown);
    if (colors.empty())
        colors.assign(ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.end());
    return colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
}

bool PlaysDestroying(const ISlotContent& content) {
    return content.animator && content.animator->IsPlaying("Destroying");
}

std::vector<engine::Ref<Slot>> Neighbours(int2 center) {
    std::vector<engine::Ref<Slot>> out;
    // Sides whose cell has no active slot are skipped, so the list may be shorter than eight.
    for (Side side : Utils::allSides)
        if (engine::Ref<Slot> s = ActiveSlot(center + side)) out.push_back(s);
    return out;
}

} // namespace Tessal::GameCore::BombTools
