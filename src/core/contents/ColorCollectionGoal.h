#pragma once

#include "core/base/ItemColor.h"
#include "core/contents/GoalTools.h"
#include "core/level/ILevelGoal.h"

#include <map>
#include <string>

namespace Tessal::GameCore {

class ISlotContent;
class TargetCounterColor;

// Collect a number of contents of each of some colours.
class ColorCollectionGoal : public ILevelGoal {
public:
    static constexpr std::string_view targetCount_parameter = "count";
    static constexpr std::string_view collectionSize_parameter = "count_{0}";
    static constexpr std::string_view collectionSize_XMLattribute = "count";

    engine::Ref<ILiveContent> collectionEffect;
    // Session colour -> what is left to collect of it.
    std::map<ItemColor, int> colorTarget;
    std::map<ItemColor, engine::Ref<TargetCounterColor>> colorCounters;

    void Configure(const PrototypeData& data) override;
    void OnKill() override;
    void SetInfo(const LevelGoalInfo& info, SessionInfo& session) override;
    bool IsComplete() override;
    bool IsFailed() override { return false; }
    std::vector<engine::Ref<TargetCounter>> GetCurrentCounters(SessionInfo& session) override;
    void ShowValue(TargetCounter& counter) override;
    int GetAssess(const Slot& slot) const override;
    void Serialize(pugi::xml_node element) const override;
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override;

    // "count_2".
    static std::string SizeParameter(int index);

private:
    void Collect(ISlotContent& content);
    std::string IconOf(ItemColor color) const;

    std::string effectName_;
    std::string icon_;
    // Session colour -> the level colour index it was given as, for the save.
    std::map<ItemColor, int> levelIndex_;
    ContentHookListener listener_;
};

} // namespace Tessal::GameCore
