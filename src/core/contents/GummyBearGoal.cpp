/*
 * Tracks the goal by counting the live bears on the board each time it is asked, so no tally can
 * drift from the field. Names read in Configure() become prototypes only in SetInfo() or
 * GetCurrentCounters(), whichever comes first. A collected bear goes through FlyCollection(),
 * whose callback runs Control().
 */
#include "core/contents/GummyBearGoal.h"

#include "core/content/Content.h"
#include "core/content/ISlotContent.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/Dirt.h"
#include "core/contents/GoalCollection.h"
#include "core/contents/GoalTools.h"
#include "core/level/TargetCounter.h"

#include "engine/Log.h"

namespace Tessal::GameCore {

namespace {
constexpr int kDirtAssess = 100;
} // namespace

void GummyBearGoal::Configure(const PrototypeData& data) {
    ILevelGoal::Configure(data);
    bearName_ = data.values.String("bear", bearName_);
    effectName_ = data.values.String("collectionEffect");
    icon_ = data.values.String("icon");
}

// A reference that is already set is kept, so repeated calls look nothing up again.
void GummyBearGoal::ResolvePrototypes() {
    if (!bear) bear = GoalPrototype(*this, "bear", bearName_);
    if (!collectionEffect) collectionEffect = GoalPrototype(*this, "effect", effectName_);
}

void GummyBearGoal::SetInfo(const LevelGoalInfo& /*info*/, SessionInfo& /*session*/) {
    ResolvePrototypes();
}

int GummyBearGoal::LiveBears() const {
    // With no bear prototype the count is 0, which IsComplete() reads as done.
    if (!bear) return 0;
    int n = 0;
    // The prototype itself is skipped, and a bear counts as gone once its destruction starts:
    // three bears with one bursting give 2.
    for (const engine::Ref<ISlotContent>& c : ILiveContent::GetAll<ISlotContent>())
        if (c && c.get() != bear.get() && !c->destroying() && c->EqualContent(bear.get())) ++n;
    return n;
}

void GummyBearGoal::FlyCollection(ISlotContent& destroyed) {
    engine::Ref<GummyBearGoal> self = Self<GummyBearGoal>();
    CollectWithEffect(*this, collectionEffect, destroyed, _counter, [self] {
        // The goal may be gone by the time the effect ends.
        if (self) self->Control();
    });
}

std::vector<engine::Ref<TargetCounter>> GummyBearGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    ResolvePrototypes();
    const std::string picture = !icon_.empty() ? icon_ : bear ? PictureOf(*bear) : std::string{};
    _counter = TargetCounter::Create(world(), *this, picture);
    return {_counter};
}

void GummyBearGoal::ShowValue(TargetCounter& counter) {
    const int left = LiveBears();
    counter.ShowValue(std::to_string(left));
    if (left < 1) counter.Complete();
}

// The worth is flat: two layers of dirt still give 100.
int GummyBearGoal::GetAssess(const Slot& slot) const {
    for (const engine::Ref<ISlotModifier>& m : slot.modifiers)
        if (m && dynamic_cast<const Dirt*>(m.get())) return kDirtAssess;
    return 0;
}

} // namespace Tessal::GameCore
