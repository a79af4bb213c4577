#include "core/boosters/BoosterTargets.h"

#include "core/base/ItemColor.h"
#include "core/content/Content.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

namespace Tessal::GameCore::BoosterTargets {

std::vector<engine::Ref<Slot>> ActiveSlots(const std::function<bool(const Slot&)>& condition) {
    std::vector<engine::Ref<Slot>> out;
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

bool IsChainOrClickRule(const LevelRule& rule) {
    return rule.prototypeData &&
           (rule.prototypeData->kind == "MatchChainRule" || rule.prototypeData->kind == "MatchClickRule");
}

} // namespace Tessal::GameCore::BoosterTargets
