/*
 * Declares a goal tied to the third star's score, with completion worked out from the current
 * session on each call.
 */
#pragma once

#include "core/content/IDefault.h"
#include "core/level/ILevelGoal.h"

namespace Tessal::GameCore {

// Reach the third star's score.
class StarsGoal : public ILevelGoal, public IDefault {
public:
    bool IsComplete() override;
    // A low score leaves the goal incomplete, never failed.
    bool IsFailed() override { return false; }
    engine::Signal<>* GetControlEvent() override;
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    std::vector<engine::Ref<TargetCounter>> GetPreviewCounters(const LevelDesign& level,
                                                               const LevelGoalInfo& info) override;
    void ShowValue(TargetCounter& counter) override;
    // Nothing to save: the target score belongs to the level design.
    void Serialize(pugi::xml_node /*element*/) const override {}
    void Deserialize(pugi::xml_node /*element*/, LevelGoalInfo& /*info*/) override {}
};

} // namespace Tessal::GameCore
