#pragma once

#include "core/contents/GoalTools.h"
#include "core/level/IDeepLevelGoal.h"
#include "core/level/ILevelGoal.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Tessal::GameCore {

class ISlotContent;

// The flood level: every soda chip collected raises the water by a row. Below the water chips rise,
// above it they fall, and the two rows at its surface stay still; the level is flooded once the
// water reaches the top row. On a tall level the window follows the water upward.
class FloodGoal : public ILevelGoal, public IDeepLevelGoal {
public:
    static constexpr std::string_view targetCount_parameter = "count";

    engine::Ref<ILiveContent> sodaChip;
    engine::Ref<ILiveContent> collectionEffect;
    // The water surface drawn across the board.
    engine::Ref<engine::SpriteRenderer> sodaLevel;
    // The flood row: the water's surface lies at its bottom edge.
    int count = 0;
    engine::Ref<TargetCounter> _counter;

    void Configure(const PrototypeData& data) override;
    void Initialize() override;
    void OnKill() override;
    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    bool IsComplete() override { return count >= TargetCount(); }
    bool IsFailed() override { return false; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    void ShowValue(TargetCounter& counter) override;
    // Soda chips first: each one raises the water.
    int GetAssess(const Slot& slot) const override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;

    DeepLevelDirection GetDirection() const override;
    int ChangeDeepIndex() override;

    // The row the water must reach: the rows of a tall level, else the field's height.
    int TargetCount() const;
    // Gives every active slot the falling map of the current flood row.
    void UpdateFloodLevel();
    // The surface's height in the field's units once it has caught up with the row.
    float SurfaceHeight() const;

private:
    void Collect(ISlotContent& content);
    bool IsSoda(const ILiveContent& content) const;
    void ResolvePrototypes();
    engine::Routine Water();

    std::string sodaName_ = "LifeBuoyChip";
    std::string effectName_;
    std::string icon_;
    ContentHookListener listener_;
    engine::Signal<>::Id levelStart_ = 0;
    engine::RoutineHandle water_;
};

} // namespace Tessal::GameCore
