#pragma once

// Session-loop fixtures: a rule whose answers and own parts the test scripts, playing on a scripted
// field; a plain shuffleable chip; goals; a temp resource folder with a real prototype document; a
// fresh engine stepping fixed frames; and a trace of the modes the loop adopts.

#include "core/base/PlayingModeName.h"
#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentKinds.h"
#include "core/content/IChip.h"
#include "core/content/IColored.h"
#include "core/content/IDestroyable.h"
#include "core/content/IShuffled.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelDesign.h"
#include "core/level/SlotContent.h"
#include "core/session/ControlAssistant.h"
#include "core/session/LevelRule.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include "support/KitFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace session_test {

using namespace Tessal::GameCore;
using engine::Ref;

// A plain chip a reshuffle may move; its destruction lasts `destroyFrames` frames.
class SnChip : public IChip, public IColored, public IDestroyable, public IShuffled {
public:
    ItemColor colorValue = ItemColor::Red;
    int destroyFrames = 1;

    void Configure(const PrototypeData& data) override {
        IChip::Configure(data);
        colorValue = data.values.Color("color", ItemColor::Red);
        destroyFrames = data.values.Int("destroyFrames", 1);
    }
    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor c) override { colorValue = c; }
    int destroyReward() const override { return 1; }
    engine::Routine Destroying() override {
        for (int i = 0; i < destroyFrames; ++i)
            co_await engine::NextFrame{};
    }
    void Serialize(pugi::xml_node element) const override {
        element.append_attribute("color") = static_cast<int>(colorValue);
    }
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A coloured chip of a kind no reshuffle may move.
class SnFixedChip : public IChip, public IColored {
public:
    ItemColor colorValue = ItemColor::Blue;
    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor c) override { colorValue = c; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class SnGoal : public ILevelGoal {
public:
    bool complete = false;
    bool failed = false;
    bool IsComplete() override { return complete; }
    bool IsFailed() override { return failed; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, LevelGoalInfo&) override {}
};
class SnDerivedGoal : public SnGoal {};

// A rule whose move model and own parts the test scripts, on a scripted field unless its prototype
// says `scriptedField="false"` (then on the field assistant's real field).
class ScriptedRule : public LevelRule {
public:
    struct ControlCall {
        double time;
        bool began, press, overUI;
        engine::Vec2 point;
    };

    std::function<bool()> anyMoves = [] { return true; };
    std::function<bool()> anySolutions = [] { return false; };
    std::function<bool()> fieldStill = [] { return true; };
    std::function<bool(bool)> windowMoves = [](bool) { return false; };
    // Called when the rule's own part of a mode runs.
    std::function<void(PlayingMode)> ownPart;

    bool scriptedField = true;
    int movesAsked = 0;
    int fieldBuilds = 0;
    int fieldRemovals = 0;
    double fieldBuiltAt = -1;
    std::vector<bool> windowUpdates;
    std::vector<ControlCall> controls;

    void Configure(const PrototypeData& data) override {
        LevelRule::Configure(data);
        scriptedField = data.values.Bool("scriptedField", true);
    }
    engine::Producer<PlayingMode> SessionModes(PlayingMode forMode) override {
        if (ownPart) ownPart(forMode);
        co_return;
    }
    void Control(bool isBegan, bool isPress, bool isOverUI, engine::Vec2 point) override {
        controls.push_back({engine().time().time, isBegan, isPress, isOverUI, point});
    }
    bool IsThereAnyMoves() override {
        ++movesAsked;
        return anyMoves();
    }
    bool IsThereAnySolutions() override { return anySolutions(); }
    std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>&,
                                                          const std::map<Side, ItemColor>&,
                                                          GenerationType) override {
        return std::nullopt;
    }

protected:
    engine::Routine BuildField() override {
        ++fieldBuilds;
        fieldBuiltAt = engine().time().time;
        return scriptedField ? engine::Routine() : LevelRule::BuildField();
    }
    void RemoveField() override {
        ++fieldRemovals;
        if (!scriptedField) LevelRule::RemoveField();
    }
    bool IsFieldSettled() override { return scriptedField ? fieldStill() : LevelRule::IsFieldSettled(); }
    bool DeepIndexUpdate(bool force) override {
        windowUpdates.push_back(force);
        return scriptedField ? windowMoves(force) : LevelRule::DeepIndexUpdate(force);
    }
};

inline void RegisterSessionTestKinds() {
    ContentKinds::Register<ScriptedRule>("SnScriptedRule");
    ContentKinds::Register<SnChip>("SnChip");
    ContentKinds::Register<SnFixedChip>("SnFixedChip");
    ContentKinds::Register<SnGoal>("SnGoal");
    ContentKinds::Register<SnDerivedGoal>("SnDerivedGoal");
}

inline constexpr const char* kSessionPrototypes = R"(<Prototypes>
  <Prototype name="Slot" kind="Slot"/>
  <Prototype name="ScriptedRule" kind="SnScriptedRule"/>
  <Prototype name="Chip" kind="SnChip"/>
  <Prototype name="SlowChip" kind="SnChip"><Values destroyFrames="20"/></Prototype>
  <Prototype name="FixedChip" kind="SnFixedChip"/>
  <Prototype name="Goal" kind="SnGoal"/>
  <Prototype name="DerivedGoal" kind="SnDerivedGoal"/>
</Prototypes>)";

// One change of the rule's mode as the loop adopted it: the frame and the game time.
struct ModeChange {
    int64_t frame;
    double time;
    PlayingMode mode;
};

// Records the rule's mode at the end of every frame it changed.
class ModeTrace : public engine::Behaviour {
public:
    Ref<LevelRule> rule;
    std::vector<ModeChange> changes;
    PlayingMode last = PlayingMode::NA;

    void LateUpdate() override {
        if (!rule || rule->mode == last) return;
        last = rule->mode;
        changes.push_back({engine().time().frameCount, engine().time().time, last});
    }
    std::vector<PlayingMode> Modes() const {
        std::vector<PlayingMode> out;
        for (const ModeChange& c : changes)
            out.push_back(c.mode);
        return out;
    }
    // The first adoption of `mode` at or after change number `from`; -1 when there is none.
    int Find(PlayingMode mode, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < changes.size(); ++i)
            if (changes[i].mode == mode) return static_cast<int>(i);
        return -1;
    }
};

inline std::string Names(const std::vector<PlayingMode>& modes) {
    std::string out;
    for (PlayingMode m : modes)
        out += (out.empty() ? "" : " ") + std::string(ToString(m));
    return out;
}

class SessionFixture : public testing_support::KitFixture {
protected:
    SessionAssistant* assistant = nullptr;
    ModeTrace* trace = nullptr;

    SessionFixture() : KitFixture("tessal-session") {}

    void SetUp() override {
        KitFixture::SetUp();
        RegisterSessionTestKinds();
        std::ofstream(root / "Content" / "Session.xml") << kSessionPrototypes;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{42, root, {}});
        engine->world().CreateObject("Content").AddComponent<Content>();
        engine->world().CreateObject("Control").AddComponent<ControlAssistant>();
        assistant = &engine->world().CreateObject("Session").AddComponent<SessionAssistant>();
        trace = &engine->world().CreateObject("Trace").AddComponent<ModeTrace>();
    }
    // A level of the scripted rule without slots.
    LevelDesign Design(int moves = 30) const {
        LevelDesign d;
        d.type = Content::GetPrefab<LevelRule>("ScriptedRule");
        d.number = 1;
        d.movesCount = moves;
        return d;
    }
    // Bakes the level into the current session without running it, so the test can script the
    // rule first; Run() starts it.
    ScriptedRule& Bake(const LevelDesign& d) {
        SessionInfo::current = std::make_shared<SessionInfo>(d);
        auto rule = engine::RefCast<ScriptedRule>(SessionInfo::current->rule);
        trace->rule = rule;
        return *rule;
    }
    void Run(ScriptedRule& rule) { rule.Run(); }
    SessionInfo& Session() { return *SessionInfo::current; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
    // Steps until the rule has adopted `mode` (or gives up after `limit` frames).
    bool RunUntil(const ScriptedRule& rule, PlayingMode mode, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (rule.mode == mode) return true;
            engine->StepFixed();
        }
        return rule.mode == mode;
    }
    int64_t Frame() const { return engine->time().frameCount; }

    // An active slot of the field at `position`, holding a new chip of that prototype.
    Slot& SlotWithChip(int2 position, std::string_view chip = "Chip") {
        Ref<Slot> slot = Content::Emit<Slot>("Slot");
        slot->position = position;
        slot->isActiveSlot = true;
        slot->transform().SetPosition({position.x * 0.7f, position.y * 0.7f, 0});
        Slot::all[position] = slot;
        Slot::allActive[position] = slot;
        Ref<IChip> made = Content::Emit<IChip>(chip);
        made->Setup(*slot);
        return *slot;
    }
};

} // namespace session_test
