/*
 * Holds the helpers that boosters and their panel share: picking slots, telling the game that a
 * booster acted, looking up prototypes by name and judging whether a booster suits a level. They
 * keep no state of their own and read the current slots, session and registry on each call.
 */
#include "core/boosters/BoosterTargets.h"

#include "core/base/ItemColor.h"
#include "core/boosters/IBooster.h"
#include "core/content/Content.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/contents/IGoalExclusive.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

#include <algorithm>

namespace Tessal::GameCore::BoosterTargets {

std::vector<engine::Ref<Slot>> ActiveSlots(const std::function<bool(const Slot&)>& condition) {
    std::vector<engine::Ref<Slot>> out;
    // An entry of the map must also carry the slot's own active flag; a null entry is skipped
    // before the condition sees it.
    for (const auto& [at, slot] : Slot::allActive)
        if (slot && slot->isActiveSlot && condition(*slot)) out.push_back(slot);
    return out;
}

std::vector<engine::Ref<Slot>> ColoredSlots() {
    return ActiveSlots([](const Slot& s) { return ItemColorUtils::IsPhysicalColor(s.color()); });
}

void RaiseMatchDate() {
    if (const std::shared_ptr<SessionInfo>& session = SessionInfo::current)
        if (session->rule) ++session->rule->matchDate;
}

void ReportUsed() {
    EventManager::TriggerEvent(BoosterUsedEvent{});
}

engine::Ref<ILiveContent> PrototypeNamed(const std::string& owner, const std::string& name) {
    if (name.empty()) return {};
    engine::Ref<ILiveContent> found = Content::GetPrefab(name);
    if (!found) engine::Log::Error("{}: effect \"{}\" is no prototype", owner, name);
    return found;
}

// Spaces inside a name go as well: "Big A,,B" gives "BigA" and "B".
std::vector<std::string> NameList(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end of the text closes the last name, and start then passes
        // the end and stops the loop. For "A,B" start goes 0, 2, 4.
        const size_t comma = std::min(text.find(',', start), text.size());
        std::string name(text.substr(start, comma - start));
        std::erase(name, ' ');
        if (!name.empty()) names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

bool IsChainOrClickRule(const LevelRule& rule) {
    return rule.prototypeData &&
           (rule.prototypeData->kind == "MatchChainRule" || rule.prototypeData->kind == "MatchClickRule");
}

bool FitsSession(const IBooster& booster, const SessionInfo* session) {
    if (!session) return true;
    // Without a rule this test is skipped, but the goals are still checked.
    if (session->rule && !booster.IsCompatibleWith(*session->rule)) return false;
    const auto* exclusive = dynamic_cast<const IGoalExclusive*>(&booster);
    if (!exclusive) return true;
    const std::vector<engine::Ref<ILevelGoal>>& goals = session->GetGoals();
    // With no goals in the session this is false, so a goal-bound booster does not fit such a
    // level.
    return std::any_of(goals.begin(), goals.end(), [&](const engine::Ref<ILevelGoal>& goal) {
        return goal && exclusive->IsCompatibleWithGoal(*goal);
    });
}

} // namespace Tessal::GameCore::BoosterTargets
