#pragma once

// Small content kinds and a registry fixture for the slot-content tests: a temp resource folder
// with real prototype documents, a fresh engine stepping fixed frames, and an event log stamped
// with the frame each event happened in.

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/content/ContentKinds.h"
#include "core/content/IBlock.h"
#include "core/content/IChip.h"
#include "core/content/IColorAwareSprite.h"
#include "core/content/IColored.h"
#include "core/content/IContentAnimator.h"
#include "core/content/IDestroyable.h"
#include "core/content/ILayered.h"
#include "core/content/IPlayableEffect.h"
#include "core/content/ISlotModifier.h"
#include "core/content/PrototypeData.h"
#include "core/content/Slot.h"
#include "core/events/GameEvents.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

#include "support/KitFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace content_test {

using namespace Tessal::GameCore;

// What happened, as "frame:event" lines.
struct EventLog {
    static inline std::vector<std::string> lines;
    static inline engine::Engine* engine = nullptr;
    static void Add(const std::string& what) {
        long frame = engine ? static_cast<long>(engine->time().frameCount) : -1;
        lines.push_back(fmt::format("{}:{}", frame, what));
    }
};

// A destroyable coloured chip whose own destruction lasts `destroyFrames` frames.
class TestChip : public IChip, public IColored, public IDestroyable {
public:
    ItemColor colorValue = ItemColor::Red;
    int reward = 1;
    int destroyFrames = 1;
    bool crack = false; // fails half-way through its own destruction

    void Configure(const PrototypeData& data) override {
        IChip::Configure(data);
        colorValue = data.values.Color("color", ItemColor::Red);
        reward = data.values.Int("destroyReward", 1);
        destroyFrames = data.values.Int("destroyFrames", 1);
        crack = data.values.Bool("crack", false);
    }
    ItemColor color() const override { return colorValue; }
    void SetColor(ItemColor c) override { colorValue = c; }
    int destroyReward() const override { return reward; }
    engine::Routine Destroying() override {
        EventLog::Add("Destroying begins");
        for (int i = 0; i < destroyFrames; ++i)
            co_await engine::NextFrame{};
        if (crack) throw std::runtime_error("cracked");
        EventLog::Add("Destroying ends");
    }
    void OnStartDestroying() override { EventLog::Add("OnStartDestroying " + name()); }
    void OnEndDestroying() override { EventLog::Add("OnEndDestroying " + name()); }
    void OnCreateDestroyingEffect(ILiveContent& effect) override {
        EventLog::Add("OnCreateDestroyingEffect " + effect.name());
    }
    void Serialize(pugi::xml_node element) const override {
        element.append_attribute("color") = static_cast<int>(colorValue);
    }
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A chip that cannot be destroyed (a stone, say).
class TestStoneChip : public IChip {
public:
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A layered destroyable block.
class TestCrate : public IBlock, public ILayered, public IDestroyable {
public:
    int layers = 1;
    int layerReward = 0;
    int reward = 0;
    std::vector<int> changes;

    void Configure(const PrototypeData& data) override {
        IBlock::Configure(data);
        layers = data.values.Int("layers", 1);
        layerReward = data.values.Int("layerReward", 0);
        reward = data.values.Int("destroyReward", 0);
    }
    bool CanItContainChip() const override { return true; }
    int GetLayerCount() const override { return layers; }
    int layer() const override { return layers; }
    void SetLayer(int v) override { layers = v; }
    void OnChangeLayer(int l) override { changes.push_back(l); }
    int destroyLayerReward() const override { return layerReward; }
    int destroyReward() const override { return reward; }
    engine::Routine Destroying() override { co_await engine::NextFrame{}; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A destroyable modifier under the chip.
class TestDirt : public ISlotModifier, public IDestroyable {
public:
    int reward = 0;
    void Configure(const PrototypeData& data) override {
        ISlotModifier::Configure(data);
        reward = data.values.Int("destroyReward", 0);
    }
    int destroyReward() const override { return reward; }
    engine::Routine Destroying() override { co_return; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// An effect that remembers being played and tinted.
class TestEffect : public ILiveContent, public IPlayableEffect, public IColored {
public:
    int plays = 0;
    ItemColor tint = ItemColor::Uncolored;
    void Play() override {
        ++plays;
        EventLog::Add("effect plays");
    }
    ItemColor color() const override { return tint; }
    void SetColor(ItemColor c) override { tint = c; }
};

// Presentation stand-ins built from the Visuals elements.
class TestAnimator : public engine::Component, public IContentAnimator {
public:
    std::vector<std::string> played, completed;
    std::vector<std::string> clips;
    void Play(std::string_view n) override { played.emplace_back(n); }
    void Stop(std::string_view) override {}
    void Complete(std::string_view n) override { completed.emplace_back(n); }
    bool IsPlaying(std::string_view) const override { return false; }
    std::vector<std::string> GetClipNames() const override { return clips; }
};

class TestSprite : public engine::Component, public IColorAwareSprite {
public:
    ItemColor shown = ItemColor::Uncolored;
    void SetColor(ItemColor c, bool) override { shown = c; }
};

inline void RegisterTestKinds() {
    ContentKinds::Register<TestChip>("TestChip");
    ContentKinds::Register<TestStoneChip>("TestStoneChip");
    ContentKinds::Register<TestCrate>("TestCrate");
    ContentKinds::Register<TestDirt>("TestDirt");
    ContentKinds::Register<TestEffect>("TestEffect");
    ContentKinds::RegisterPart("Animator", [](engine::GameObject& o, const PrototypeNode& node) {
        auto& a = o.AddComponent<TestAnimator>();
        for (const PrototypeNode* clip : node.Children("Clip"))
            a.clips.push_back(clip->String("name"));
    });
    ContentKinds::RegisterPart("Sprite", [](engine::GameObject& o, const PrototypeNode& node) {
        // A colour-aware sprite on a child object, as pictures usually are.
        if (node.Has("colorAware"))
            o.world().CreateObject(node.String("name"), &o.transform()).AddComponent<TestSprite>();
    });
}

inline constexpr const char* kStandardPrototypes = R"(<Prototypes>
  <Category path="Chips"/>
  <Prototype name="Slot" kind="Slot" path="Field"/>
  <Prototype name="RedChip" kind="TestChip" path="Chips">
    <Visuals>
      <Animator><Clip name="Awake"/><Clip name="Destroying"/></Animator>
      <Sprite name="Body" colorAware="true"/>
    </Visuals>
    <Values color="Red" destroyReward="10" destroyFrames="2" shortName="R"/>
  </Prototype>
  <Prototype name="BlueChip" kind="TestChip" path="Chips">
    <Visuals><DestroyingEffect prototype="Pop"/></Visuals>
    <Values color="Blue" destroyReward="10" destroyFrames="1"/>
  </Prototype>
  <Prototype name="Stone" kind="TestStoneChip" path="Chips"/>
  <Prototype name="Crate" kind="TestCrate" path="Blocks">
    <Values layers="3" layerReward="5" destroyReward="50"/>
  </Prototype>
  <Prototype name="Dirt" kind="TestDirt" path="Modifiers">
    <Values destroyReward="3"/>
  </Prototype>
  <Prototype name="Pop" kind="TestEffect" path="Effects"/>
  <Prototype name="CrackedChip" kind="TestChip" path="Chips">
    <Values color="Green" destroyReward="7" crack="true"/>
  </Prototype>
</Prototypes>)";

// Writes each CollectingChipEvent into the event log while it lives.
class CollectingChipLog : public EventListener<CollectingChipEvent> {
public:
    CollectingChipLog() { EventManager::AddListener<CollectingChipEvent>(this); }
    void OnEvent(CollectingChipEvent e) override {
        EventLog::Add("CollectingChip " + (e.slot ? e.slot->position.ToString() : std::string("none")));
    }
};

class ContentFixture : public testing_support::KitFixture {
protected:
    ContentFixture() : KitFixture("tessal-content") {}

    void SetUp() override {
        KitFixture::SetUp();
        RegisterTestKinds();
        EventLog::lines.clear();
    }
    void TearDown() override {
        EventLog::engine = nullptr;
        KitFixture::TearDown();
    }

    void WriteDocument(const std::string& file, const std::string& text) {
        std::ofstream(root / "Content" / file) << text;
    }
    engine::Engine& StartEngine() {
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{42, root, {}});
        EventLog::engine = engine.get();
        return *engine;
    }
    // An engine and a registry over the standard prototypes.
    Content& StartRegistry(const std::string& text = kStandardPrototypes) {
        WriteDocument("Test.xml", text);
        StartEngine();
        return engine->world().CreateObject("Content").AddComponent<Content>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->StepFixed();
    }
    long Frame() const { return static_cast<long>(engine->time().frameCount); }

    Slot& MakeSlot(int2 position, bool active = true) {
        engine::Ref<Slot> slot = Content::Emit<Slot>("Slot");
        slot->position = position;
        slot->isActiveSlot = active;
        return *slot;
    }
    template <class T> T& Place(std::string_view prototype, Slot& slot) {
        engine::Ref<T> made = Content::Emit<T>(prototype);
        made->Setup(slot);
        return *made;
    }
};

} // namespace content_test
