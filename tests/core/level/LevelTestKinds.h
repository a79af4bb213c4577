#pragma once

#include "core/rules/SwapColorGeneration.h"

// Content kinds a level names, for tests and benchmarks: a rule with the swap rule's colour choice,
// a coloured chip, a colourless block, a generator and goals, with a prototype document naming them.

#include "core/base/Utils.h"
#include "core/content/ContentKinds.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/level/DeepLevelDirection.h"
#include "core/level/IDeepLevelGoal.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelGoalInfo.h"
#include "core/level/SlotContent.h"
#include "core/session/LevelRule.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"

#include <map>
#include <optional>
#include <vector>

namespace level_test {

using namespace Tessal::GameCore;

// A rule whose colour choice is the swap rule's: straight neighbours only; a colour is dropped for a
// slot when it would complete a line of three through it.
class LvlSwapRule : public LevelRule {
public:
    int trick = 0;

    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                          const std::map<Side, ItemColor>& nears,
                                                          GenerationType type) override {
        return SwapColorGeneration(colors, nears, type, engine().random());
    }
    // As the game's swap rule.
    bool SquaresMatch() const override { return true; }
    void Serialize(pugi::xml_node element) const override { element.append_attribute("trick") = trick; }
    void Deserialize(pugi::xml_node element) override { trick = element.attribute("trick").as_int(); }
};

// The plain coloured chip of a level; saved with its colour.
class LvlChip : public IChip, public IColored {
public:
    ItemColor colorValue = ItemColor::Unknown;
    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor c) override { colorValue = c; }
    void Serialize(pugi::xml_node element) const override {
        element.append_attribute("color") = static_cast<int>(colorValue);
    }
    void Deserialize(pugi::xml_node element, SlotContent& info) override {
        info.Item("color").ItemColor = static_cast<ItemColor>(element.attribute("color").as_int());
    }
};

// A block without colour (ice over a chip).
class LvlIce : public IBlock {
public:
    bool CanItContainChip() const override { return true; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class LvlGenerator : public ISlotModifier {
public:
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A goal counting down "count"; saved with what is left.
class LvlGoal : public ILevelGoal {
public:
    int count = 0;
    int initializeCalls = 0;
    void Initialize() override { ++initializeCalls; }
    bool IsComplete() override { return count <= 0; }
    bool IsFailed() override { return false; }
    void SetInfo(const LevelGoalInfo& info, SessionInfo&) override {
        for (const LevelParameter& p : info.parameters)
            if (p.name == "count") count = p.Int();
    }
    void Serialize(pugi::xml_node element) const override { element.append_attribute("count") = count; }
    void Deserialize(pugi::xml_node element, LevelGoalInfo& info) override {
        info.Item("count").Int(element.attribute("count").as_int());
    }
};

// A goal that moves the window of a tall level, upward or downward as its prototype says.
class LvlDeepGoal : public LvlGoal, public IDeepLevelGoal {
public:
    DeepLevelDirection direction = DeepLevelDirection::Down;
    void Configure(const PrototypeData& data) override {
        LvlGoal::Configure(data);
        direction =
            data.values.String("direction") == "Up" ? DeepLevelDirection::Up : DeepLevelDirection::Down;
    }
    DeepLevelDirection GetDirection() const override { return direction; }
    int ChangeDeepIndex() override { return 0; }
};

inline void RegisterLevelTestKinds() {
    ContentKinds::Register<LvlSwapRule>("LvlSwapRule");
    ContentKinds::Register<LvlChip>("LvlChip");
    ContentKinds::Register<LvlIce>("LvlIce");
    ContentKinds::Register<LvlGenerator>("LvlGenerator");
    ContentKinds::Register<LvlGoal>("LvlGoal");
    ContentKinds::Register<LvlDeepGoal>("LvlDeepGoal");
}

inline constexpr const char* kLevelPrototypes = R"(<Prototypes>
  <Prototype name="Slot" kind="Slot"/>
  <Prototype name="MatchThreeSwapRule" kind="LvlSwapRule"/>
  <Prototype name="OtherRule" kind="LvlSwapRule"/>
  <Prototype name="SimpleChip" kind="LvlChip"/>
  <Prototype name="Ice" kind="LvlIce"/>
  <Prototype name="SlotGenerator" kind="LvlGenerator"/>
  <Prototype name="CountGoal" kind="LvlGoal"/>
  <Prototype name="UpGoal" kind="LvlDeepGoal"><Values direction="Up"/></Prototype>
</Prototypes>)";

} // namespace level_test
