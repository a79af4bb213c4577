#pragma once

#include "core/contents/GoalTools.h"
#include "core/level/IDeepLevelGoal.h"
#include "core/level/ILevelGoal.h"

#include "engine/Ref.h"

#include <string>

namespace Tessal::GameCore {

class ISlotContent;

// Collect contents of one prototype: a number of them ("count"), or every one on the board. On a
// tall level the window follows the targets downward.
class CollectionGoal : public ILevelGoal, public IDeepLevelGoal {
public:
    static constexpr std::string_view targetCount_parameter = "count";

    engine::Ref<ILiveContent> collectionEffect;
    engine::Ref<ILiveContent> target;
    bool toDestroyAllTargets = false;
    int count = 0;
    engine::Ref<TargetCounter> _counter;

    void Configure(const PrototypeData& data) override;
    void OnKill() override;
    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    bool IsComplete() override;
    bool IsFailed() override { return false; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    std::vector<engine::Ref<TargetCounter>> GetPreviewCounters(const LevelDesign& level,
                                                               const LevelGoalInfo& info) override;
    void ShowValue(TargetCounter& counter) override;
    int GetAssess(const Slot& slot) const override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;

    DeepLevelDirection GetDirection() const override;
    int ChangeDeepIndex() override;

    // What the counter shows: the targets left to collect.
    int Remaining() const;
    // A content of the target's prototype (never the prototype object itself).
    bool IsTarget(const ILiveContent& content) const;
    // The target's prototype, looked up when the goal has not resolved it yet (a goal prototype).
    engine::Ref<ILiveContent> TargetPrototype() const;

private:
    void Collect(ISlotContent& content);
    void ResolvePrototypes();
    engine::Ref<TargetCounter> MakeCounter();

    std::string targetName_;
    std::string effectName_;
    std::string icon_;
    ContentHookListener listener_;
};

} // namespace Tessal::GameCore
