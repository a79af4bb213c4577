#pragma once

#include "core/level/ILevelGoal.h"

#include <string>

namespace Tessal::GameCore {

class ISlotContent;

// Free every gummy bear buried under the dirt. The bears report their own collection: a bear that
// is destroyed asks this goal to fly its picture to the counter.
class GummyBearGoal : public ILevelGoal {
public:
    engine::Ref<ILiveContent> collectionEffect;
    engine::Ref<ILiveContent> bear;
    engine::Ref<TargetCounter> _counter;

    void Configure(const PrototypeData& data) override;
    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    bool IsComplete() override { return LiveBears() < 1; }
    bool IsFailed() override { return false; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    void ShowValue(TargetCounter& counter) override;
    // Dirt over a slot may hide a bear: rockets go there first.
    int GetAssess(const Slot& slot) const override;
    void Serialize(pugi::xml_node /*element*/) const override {}
    void Deserialize(pugi::xml_node /*element*/, LevelGoalInfo& /*info*/) override {}

    // A destroyed bear's picture flies to the counter, which then shows the bears left.
    void FlyCollection(ISlotContent& destroyed);
    // The bears on the board that are not being destroyed.
    int LiveBears() const;

private:
    void ResolvePrototypes();

    std::string bearName_ = "GummyBear";
    std::string effectName_;
    std::string icon_;
};

} // namespace Tessal::GameCore
