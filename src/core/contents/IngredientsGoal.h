#pragma once

#include "core/contents/GoalTools.h"
#include "core/contents/IIngredientsTarget.h"
#include "core/level/ILevelGoal.h"

#include <string>

namespace Tessal::GameCore {

class ISlotContent;

// Bring a number of ingredients down to their exits. The counts are shared by every ingredient goal
// and kept until the next one is set up: generators ask them whether to make another ingredient.
class IngredientsGoal : public ILevelGoal, public IIngredientsTarget {
public:
    static constexpr std::string_view targetCount_parameter = "target";
    static constexpr std::string_view activeCount_parameter = "active";

    static inline int targetCount = 0;
    static inline int activeCount = 0;

    engine::Ref<ILiveContent> collectionEffect;
    engine::Ref<ILiveContent> ingredient;
    engine::Ref<TargetCounter> _counter;

    void Configure(const PrototypeData& data) override;
    void OnKill() override;
    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    bool IsComplete() override { return targetCount < 1; }
    bool IsFailed() override { return false; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    void ShowValue(TargetCounter& counter) override;
    // Slots under an ingredient let it fall when they are cleared.
    int GetAssess(const Slot& slot) const override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;

    // How many ingredients may stand on the board at once: generators ask it.
    int ActiveCount() const override { return activeCount; }

    bool IsIngredient(const ILiveContent& content) const;

private:
    void Collect(ISlotContent& content);
    void ResolvePrototypes();

    std::string ingredientName_ = "IngredientChip";
    std::string effectName_;
    std::string icon_;
    ContentHookListener listener_;
};

} // namespace Tessal::GameCore
