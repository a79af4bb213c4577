/*
 * Counts down the targets still to be collected and reports the goal complete at zero. Configure
 * only stores names; ResolvePrototypes turns them into prototypes later, and SetInfo then starts
 * listening for contents about to be destroyed. Each match passes through Collect, whose callback
 * lowers `count`. With toDestroyAllTargets set, `count` plays no part in progress and Remaining
 * scans the live contents instead.
 */
#include "core/contents/CollectionGoal.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IDestroyable.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/GoalCollection.h"
#include "core/contents/GoalTools.h"
#include "core/level/DeepLevelDirection.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/TargetCounter.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

#include <optional>

namespace Tessal::GameCore {

namespace {

// The slots' contents that are the goal's targets: block, chip and modifiers.
int TargetsIn(const Slot& slot, const CollectionGoal& goal) {
    // Each layer counts separately: a matching block over a matching chip gives 2.
    int n = 0;
    if (slot.block && goal.IsTarget(*slot.block)) ++n;
    if (engine::Ref<IChip> chip = slot.chip(); chip && goal.IsTarget(*chip)) ++n;
    for (const engine::Ref<ISlotModifier>& m : slot.modifiers)
        if (m && goal.IsTarget(*m)) ++n;
    return n;
}

} // namespace

void CollectionGoal::Configure(const PrototypeData& data) {
    ILevelGoal::Configure(data);
    targetName_ = data.values.String("target");
    effectName_ = data.values.String("collectionEffect");
    icon_ = data.values.String("icon");
    toDestroyAllTargets = data.values.Bool("toDestroyAllTargets", toDestroyAllTargets);
    // Only the target is mandatory; the effect and icon names may stay empty.
    if (targetName_.empty()) throw ContentError(fmt::format("The goal {} names no target", data.name));
}

void CollectionGoal::ResolvePrototypes() {
    // Other prototypes: looked up once the registry holds them all.
    if (!target) target = GoalPrototype(*this, "target", targetName_);
    // References already found are kept, so calls from both SetInfo and MakeCounter look up only
    // what is still unset.
    if (!collectionEffect) collectionEffect = GoalPrototype(*this, "effect", effectName_);
}

void CollectionGoal::SetInfo(const LevelGoalInfo& info, SessionInfo& /*session*/) {
    ResolvePrototypes();
    if (!toDestroyAllTargets) count = GoalParameter(info, targetCount_parameter);
    listener_.Listen(Project::onSlotContentPrepareToDestroy, LifeOf(),
                     [this](ISlotContent& c) { Collect(c); });
}

void CollectionGoal::OnKill() {
    listener_.Stop();
    ILevelGoal::OnKill();
}

bool CollectionGoal::IsTarget(const ILiveContent& content) const {
    // Instances of the target's prototype; the prototype object never stands on the board.
    return target && &content != target.get() && content.EqualContent(target.get());
}

engine::Ref<ILiveContent> CollectionGoal::TargetPrototype() const {
    if (target) return target;
    // The method is const and does not store the result, so the lookup repeats until
    // ResolvePrototypes has run.
    return targetName_.empty() ? engine::Ref<ILiveContent>() : Content::GetPrefab(targetName_);
}

void CollectionGoal::Collect(ISlotContent& content) {
    // Once the count is used up, further targets are ignored; a goal for all targets has no such
    // limit.
    if (!toDestroyAllTargets && count < 1) return;
    if (!IsTarget(content)) return;
    // The callback may run after the goal is gone, so it holds a reference it can test instead of
    // a bare `this`.
    engine::Ref<CollectionGoal> self = Self<CollectionGoal>();
    CollectWithEffect(*this, collectionEffect, content, _counter, [self] {
        if (!self) return;
        // The count drops here and not when the content is destroyed, so two targets can be under
        // way while it is 1; the clamp keeps the second from taking it to -1.
        if (!self->toDestroyAllTargets) self->count = std::max(0, self->count - 1);
        self->Control();
    });
}

int CollectionGoal::Remaining() const {
    if (!toDestroyAllTargets) return std::max(0, count);
    int n = 0;
    // Contents already being destroyed are left out, so in this mode the number falls without
    // waiting for the collection callback.
    for (const engine::Ref<ISlotContent>& c : ILiveContent::GetAll<ISlotContent>())
        if (c && !c->destroying() && IsTarget(*c)) ++n;
    return n;
}

bool CollectionGoal::IsComplete() {
    return Remaining() < 1;
}

engine::Ref<TargetCounter> CollectionGoal::MakeCounter() {
    ResolvePrototypes();
    // The configured icon wins, then the target's own picture; with neither, the name is empty.
    const std::string picture = !icon_.empty() ? icon_ : target ? PictureOf(*target) : std::string{};
    return TargetCounter::Create(world(), *this, picture);
}

std::vector<engine::Ref<TargetCounter>> CollectionGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    // Kept in a member because Collect hands this counter to the collection effect; a preview
    // counter is not stored.
    _counter = MakeCounter();
    return {_counter};
}

std::vector<engine::Ref<TargetCounter>> CollectionGoal::GetPreviewCounters(const LevelDesign& /*level*/,
                                                                           const LevelGoalInfo& info) {
    engine::Ref<TargetCounter> preview = MakeCounter();
    // Reads the number from the level info, since `count` holds it only after SetInfo.
    if (!toDestroyAllTargets) preview->ShowValue(std::to_string(GoalParameter(info, targetCount_parameter)));
    return {preview};
}

void CollectionGoal::ShowValue(TargetCounter& counter) {
    const int left = Remaining();
    counter.ShowValue(std::to_string(left));
    if (left < 1) counter.Complete();
}

int CollectionGoal::GetAssess(const Slot& slot) const {
    // Two targets in a slot whose current content has a destroy reward of 3 give 2 * 10 + 3 = 23.
    int value = 10 * TargetsIn(slot, *this);
    if (engine::Ref<ISlotContent> current = slot.GetCurrentContent())
        if (const IDestroyable* d = current->destroyable()) value += d->destroyReward();
    return value;
}

void CollectionGoal::Serialize(pugi::xml_node element) const {
    SaveCount(element, targetCount_parameter, count);
}

void CollectionGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
    // Works on the level info and not on `count`; SetInfo takes the number from there, so it has
    // to run afterwards.
    RestoreCount(element, targetCount_parameter, info);
}

DeepLevelDirection CollectionGoal::GetDirection() const {
    return DeepLevelDirection::Down;
}

int CollectionGoal::ChangeDeepIndex() {
    std::optional<int> highest;
    for (const auto& [at, slot] : Slot::all) {
        if (!slot || TargetsIn(*slot, *this) == 0) continue;
        // A target in sight: the window stays where it is.
        if (slot->isActiveSlot) return 0;
        // Keeps the topmost row that holds a target, whatever its column.
        if (!highest || at.y > *highest) highest = at.y;
    }
    // With no target left on the board there is nothing to follow.
    if (!highest) return 0;
    const int deepIndex = SessionInfo::current ? SessionInfo::current->deepIndex : 0;
    // The result is a shift from the current index, not a new index: a highest target at y 9 with
    // deepIndex 12 gives 9 - 2 - 12 = -5.
    return *highest - 2 - deepIndex;
}

} // namespace Tessal::GameCore
