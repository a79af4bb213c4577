#pragma once

// Boosters over a literal board: the shipped booster prototypes, the booster assistant, an input
// router whose slot callback the test calls as a touch would, and a count of BoosterUsedEvent (the
// moment the game charges the price).

#include "core/boosters/BoosterAssistant.h"
#include "core/boosters/IBooster.h"
#include "core/content/Content.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/session/ControlAssistant.h"

#include "support/TestWorldTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace boosters_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// Counts the notices that a booster has acted.
class UsedCounter : public EventListener<BoosterUsedEvent> {
public:
    int count = 0;
    UsedCounter() { EventManager::AddListener<BoosterUsedEvent>(this); }
    ~UsedCounter() override { EventManager::RemoveListener<BoosterUsedEvent>(this); }
    UsedCounter(const UsedCounter&) = delete;
    UsedCounter& operator=(const UsedCounter&) = delete;
    void OnEvent(BoosterUsedEvent) override { ++count; }
};

class BoosterTest : public testing_support::TestWorldTest {
protected:
    UsedCounter used;
    BoosterAssistant* assistant = nullptr;
    ControlAssistant* control = nullptr;
    engine::RoutineHandle running;

    // The board under the swap rule and the real session loop (Loop::Session), or under the plain
    // test rule that holds its mode (Loop::Field, whose reshuffle always fails). Settled.
    TestWorld& Start(std::vector<std::string> rows, TestWorld::Loop loop = TestWorld::Loop::Session,
                     std::string prototypes = {}) {
        TestWorld::Options o;
        o.prototypes = std::move(prototypes);
        o.loop = loop;
        if (loop == TestWorld::Loop::Session) o.rule = "MatchThreeSwapRule";
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml", "Boosters.xml"};
        TestWorld& w = Make(std::move(rows), std::move(o));
        engine::World& objects = w.engine().world();
        assistant = &objects.CreateObject("Boosters").AddComponent<BoosterAssistant>();
        control = &objects.CreateObject("Control").AddComponent<ControlAssistant>();
        w.Settle();
        return w;
    }

    // The player chooses the booster as the level screen's button does; the loop runs it from Wait.
    void Choose(const std::string& booster) {
        world->session().mBooster = Content::GetPrefab<IBooster>(booster);
        ASSERT_TRUE(world->session().mBooster) << booster << " is no booster prototype";
        world->session().boosterSelected = true;
    }
    // Loop::Field: runs the booster on the assistant as the rule's Booster mode would.
    void RunDirectly(const std::string& booster, PlayingMode ruleMode = PlayingMode::Booster) {
        world->rule().mode = ruleMode;
        running = assistant->StartRoutine(assistant->Run(Content::GetPrefab<IBooster>(booster)), "Booster");
    }
    bool WaitForTouch() {
        return world->StepUntil([&] { return control->currentMode == ControlMode::Click; }, 120,
                                "the booster asking for a cell");
    }
    // A touch on the cell at (x, y), as the router passes it on in its Click mode.
    void Touch(int x, int y) { control->onClick(world->At(x, y).Self<Slot>()); }

    static bool HasHole(const std::vector<std::string>& board) {
        return std::any_of(board.begin(), board.end(),
                           [](const std::string& row) { return row.find('_') != std::string::npos; });
    }
    static std::string SortedCells(const std::vector<std::string>& board) {
        std::string all;
        for (const std::string& row : board)
            all += row;
        std::sort(all.begin(), all.end());
        return all;
    }
};

} // namespace boosters_test
