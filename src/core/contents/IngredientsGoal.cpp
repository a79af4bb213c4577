/*
 * Counts collected ingredients down from a target that all goals of this kind share. SetInfo()
 * fills the static counts and starts listening for destroyed contents; Collect() filters them,
 * flies the picture and lowers the count when the effect's callback runs. After that, each
 * ingredient goal of the session is told to check itself.
 */
#include "core/contents/IngredientsGoal.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/GoalCollection.h"
#include "core/contents/GoalTools.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/TargetCounter.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

#include <algorithm>

namespace Tessal::GameCore {

namespace {
// Worth of an ingredient above a slot: the nearer, the more.
constexpr int kIngredientAssess = 10;
} // namespace

void IngredientsGoal::Configure(const PrototypeData& data) {
    ILevelGoal::Configure(data);
    ingredientName_ = data.values.String("ingredient", ingredientName_);
    effectName_ = data.values.String("collectionEffect");
    icon_ = data.values.String("icon");
}

void IngredientsGoal::ResolvePrototypes() {
    if (!ingredient) ingredient = GoalPrototype(*this, "ingredient", ingredientName_);
    if (!collectionEffect) collectionEffect = GoalPrototype(*this, "effect", effectName_);
}

// The counts are static, so setting up another ingredient goal overwrites them for all.
void IngredientsGoal::SetInfo(const LevelGoalInfo& info, SessionInfo& /*session*/) {
    ResolvePrototypes();
    targetCount = GoalParameter(info, targetCount_parameter);
    activeCount = GoalParameter(info, activeCount_parameter);
    listener_.Listen(Project::onSlotContentDestroyed, LifeOf(), [this](ISlotContent& c) { Collect(c); });
}

void IngredientsGoal::OnKill() {
    // Stopped before the base teardown, since the callback holds a bare this.
    listener_.Stop();
    ILevelGoal::OnKill();
}

bool IngredientsGoal::IsIngredient(const ILiveContent& content) const {
    // The prototype equals itself, so it is ruled out by address.
    return ingredient && &content != ingredient.get() && content.EqualContent(ingredient.get());
}

void IngredientsGoal::Collect(ISlotContent& content) {
    if (!IsIngredient(content)) return;
    // The count is shared: only the session's first ingredient goal takes the step, once.
    if (const SessionInfo* session = SessionInfo::current.get())
        for (const engine::Ref<ILevelGoal>& goal : session->GetGoals())
            if (auto* first = dynamic_cast<IngredientsGoal*>(goal.get())) {
                // Every ingredient goal hears the same destruction; without this, two goals would
                // take two steps for one ingredient.
                if (first != this) return;
                break;
            }
    engine::Ref<IngredientsGoal> self = Self<IngredientsGoal>();
    CollectWithEffect(*this, collectionEffect, content, _counter, [self] {
        // The step comes when the effect reports back, not at the destruction, so IsComplete()
        // stays false while the last picture is on its way. The count stops at 0 if more
        // ingredients arrive than were asked for.
        targetCount = std::max(0, targetCount - 1);
        // Every ingredient goal shows the one count.
        if (const SessionInfo* session = SessionInfo::current.get())
            for (const engine::Ref<ILevelGoal>& goal : session->GetGoals())
                if (auto* each = dynamic_cast<IngredientsGoal*>(goal.get())) each->Control();
        // Without a session the loop above reaches no goal, so this one updates itself.
        if (self && !SessionInfo::current) self->Control();
    });
}

std::vector<engine::Ref<TargetCounter>> IngredientsGoal::GetCurrentCounters(SessionInfo& /*session*/) {
    ResolvePrototypes();
    // The configured icon wins, then the prototype's picture, then an empty name.
    const std::string picture = !icon_.empty() ? icon_ : ingredient ? PictureOf(*ingredient) : std::string{};
    _counter = TargetCounter::Create(world(), *this, picture);
    return {_counter};
}

void IngredientsGoal::ShowValue(TargetCounter& counter) {
    counter.ShowValue(std::to_string(std::max(0, targetCount)));
    if (IsComplete()) counter.Complete();
}

int IngredientsGoal::GetAssess(const Slot& slot) const {
    // Up the column from the slot: the ingredients that would fall when it is cleared.
    int value = 0;
    // The walk ends at the first missing slot, so ingredients above a gap add nothing.
    for (int y = slot.position.y + 1;; ++y) {
        engine::Ref<Slot> above = Slot::HasSlot(slot.position.x, y);
        if (!above) break;
        // The slot directly above gives 10, the next 9, and from the tenth up each gives 1.
        // Ingredients one and three slots above add 10 + 8 = 18.
        if (engine::Ref<IChip> chip = above->chip(); chip && IsIngredient(*chip))
            value += std::max(1, kIngredientAssess - (y - slot.position.y - 1));
    }
    return value;
}

void IngredientsGoal::Serialize(pugi::xml_node element) const {
    SaveCount(element, targetCount_parameter, targetCount);
    SaveCount(element, activeCount_parameter, activeCount);
}

// The counts go into the goal info, not the statics; SetInfo() reads them from there under the
// same parameter names.
void IngredientsGoal::Deserialize(pugi::xml_node element, LevelGoalInfo& info) {
    RestoreCount(element, targetCount_parameter, info);
    RestoreCount(element, activeCount_parameter, info);
}

} // namespace Tessal::GameCore
