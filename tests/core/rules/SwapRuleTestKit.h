#pragma once

// The swap rule on a real field, run by the real session loop: a literal board, the rule prototype
// of resources/Content/Rules.xml (or one of the test's own), and helpers to swap and drag.

#include "core/base/Project.h"
#include "core/content/ContentKinds.h"
#include "core/content/IDestroyable.h"
#include "core/content/Slot.h"
#include "core/contents/IChipMix.h"
#include "core/rules/MatchThreeSwapRule.h"

#include "engine/Transform.h"

#include "support/TestWorldTest.h"

#include <functional>
#include <string>
#include <vector>

namespace swap_rule_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// A special chip without colour: it matches nothing and mixes when the rule lists it.
class TestBomb : public IChip, public IDestroyable {
public:
    engine::Routine Destroying() override { co_return; }
    int destroyReward() const override { return 3; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// A mix that remembers how it was prepared, blows up the chip above the second one and lasts a
// few frames.
class TestMix : public IChipMix {
public:
    static inline std::vector<std::string> prepared; // "first+second", one per mix
    static inline int finished = 0;
    int2 target;
    void Prepare(IChip& first, IChip& second) override {
        prepared.push_back(first.name() + "+" + second.name());
        if (second.slot) target = second.slot->position + int2::up;
    }
    engine::Routine Destroying() override {
        if (engine::Ref<Slot> above = Slot::HasSlot(target)) above->HitAndScore();
        for (int i = 0; i < 3; ++i)
            co_await engine::NextFrame{};
        ++finished;
    }
};

inline constexpr const char* kMixPrototypes = R"(
  <Prototype name="Rocket" kind="TestBomb"/>
  <Prototype name="Bomb" kind="TestBomb"/>
  <Prototype name="Lonely" kind="TestBomb"/>
  <Prototype name="RocketBomb" kind="TestMix"/>
  <Prototype name="MixRule" kind="MatchThreeSwapRule">
    <Values slotRenderer="Board">
      <bombMix firstBomb="Rocket" secondBomb="Bomb" mix="RocketBomb"/>
    </Values>
  </Prototype>)";

// A listener that leaves its signal when the test's scope ends, however it ends.
template <class... Args> class Listening {
public:
    Listening(engine::Signal<Args...>& signal, std::function<void(Args...)> fn)
        : signal_(signal), id_(signal.AddListener(std::move(fn))) {}
    ~Listening() { signal_.RemoveListener(id_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Signal<Args...>& signal_;
    typename engine::Signal<Args...>::Id id_;
};

// No match anywhere; the green at (2,1) between reds makes a line of three reds when it swaps with
// the red at its right. The fall that follows makes nothing, and a move is left.
inline const std::vector<std::string> kOneMove = {"BYGBY", //
                                                  "GBYGB", //
                                                  "RRGRY", //
                                                  "YGBYG"};

class SwapRuleTest : public testing_support::TestWorldTest {
protected:
    void SetUp() override {
        ContentKinds::Register<TestBomb>("TestBomb");
        ContentKinds::Register<TestMix>("TestMix");
        TestMix::prepared.clear();
        TestMix::finished = 0;
    }

    // The board under the swap rule, settled and waiting for the player.
    TestWorld& Start(std::vector<std::string> rows, TestWorld::Options options = {}) {
        options.loop = TestWorld::Loop::Session;
        if (options.rule == "TestRule") options.rule = "MatchThreeSwapRule";
        options.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
        options.prototypes += kMixPrototypes;
        options.specials.emplace('K', TestWorld::Special{"Rocket"});
        options.specials.emplace('M', TestWorld::Special{"Bomb"});
        options.specials.emplace('L', TestWorld::Special{"Lonely"});
        TestWorld& w = Make(std::move(rows), std::move(options));
        w.Settle();
        return w;
    }

    MatchThreeSwapRule& Rule() { return *engine::RefCast<MatchThreeSwapRule>(world->session().rule); }
    engine::Ref<Slot> SlotAt(int x, int y) { return world->At(x, y).Self<Slot>(); }
    engine::Vec2 PointOf(int x, int y) { return world->At(x, y).transform().position().xy(); }
    double Now() { return world->engine().time().time; }

    // Steps until the rule has stopped swapping; at most a second.
    void FinishSwap() {
        world->StepUntil([&] { return !Rule().swaping; }, 60, "the swap");
    }
};

} // namespace swap_rule_test
