/*
 * A modifier covering a rectangle of slots that cannot be hit while dirt lies on one of them. Once
 * destroyed, it leaves its slots, plays its clip and hands itself to the bear goal.
 */
#include "core/contents/GummyBear.h"

#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/Dirt.h"
#include "core/contents/GummyBearGoal.h"
#include "core/contents/ObstacleTools.h"
#include "core/level/ILevelGoal.h"
#include "core/session/SessionInfo.h"

#include <cstdio>

namespace Tessal::GameCore {

void GummyBear::Configure(const PrototypeData& data) {
    IBigModifier::Configure(data);
    const std::string text = data.values.String("size");
    int w = 0;
    int h = 0;
    // "2 3" gives a width of 2 and a height of 3; a single number, or a side below 1, leaves the
    // size as it was.
    if (!text.empty() && std::sscanf(text.c_str(), "%d %d", &w, &h) == 2 && w >= 1 && h >= 1) size = {w, h};
    cleanSortingLayer = data.values.String("cleanSortingLayer", cleanSortingLayer);
    cleanSortingOrder = data.values.Int("cleanSortingOrder", cleanSortingOrder);
}

void GummyBear::Initialize() {
    IBigModifier::Initialize();
    icon = ObstacleTools::ChildSprite(gameObject(), "Icon");
}

// Offsets run column by column: a 2 by 2 bear gives (0,0), (0,1), (1,0), (1,1).
std::vector<int2> GummyBear::Shape() const {
    std::vector<int2> out;
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            out.push_back({x, y});
    return out;
}

// One dirty slot is enough to cover the whole bear, but dirt already being destroyed no longer
// counts.
bool GummyBear::UnderDirt() const {
    for (const engine::Ref<Slot>& s : slots)
        if (s)
            for (const engine::Ref<ISlotModifier>& m : s->modifiers)
                if (auto* dirt = dynamic_cast<Dirt*>(m.get()); dirt && !dirt->destroying()) return true;
    return false;
}

int GummyBear::Hit(const HitContext& hitContext) {
    return UnderDirt() ? 0 : IBigModifier::Hit(hitContext);
}

engine::Routine GummyBear::Destroying() {
    // Detached before the first wait, so the slots do not hold the bear while its clip plays.
    for (const engine::Ref<Slot>& s : slots)
        if (s) s->DetachContent(*this);
    if (icon) {
        icon->sortingLayer = cleanSortingLayer;
        icon->sortingOrder = cleanSortingOrder;
    }
    co_await ObstacleTools::PlayAndWait(*this, "Destroying");
    // The bear reports its own collection: its picture flies to the goal's counter.
    if (const SessionInfo* session = SessionInfo::current.get(); session && icon)
        for (const engine::Ref<ILevelGoal>& goal : session->GetGoals())
            if (auto* bears = dynamic_cast<GummyBearGoal*>(goal.get())) {
                // Only the first bear goal is told, so one bear is not collected twice.
                bears->FlyCollection(*this);
                break;
            }
}

bool GummyBear::IsCompatibleWithGoal(const ILevelGoal& goal) const {
    return dynamic_cast<const GummyBearGoal*>(&goal) != nullptr;
}

} // namespace Tessal::GameCore
