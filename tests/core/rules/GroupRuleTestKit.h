#pragma once

// The tap and path rules on a real field, run by the real session loop: a literal board, the rule
// prototypes of resources/Content/Rules.xml (or the test's own), and the player's finger fed to the
// rule's Control as the input router passes it.

#include "core/base/Project.h"
#include "core/content/Slot.h"
#include "core/rules/Feedback.h"
#include "core/rules/MatchChainRule.h"
#include "core/rules/MatchClickRule.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

#include "support/TestWorldTest.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace group_rule_test {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

// Letters of the boards: Q a pearl (matches every colour), A E C the grey bombs (plain, line,
// colour), S a red bomb.
inline void AddGroupLetters(TestWorld::Options& o) {
    o.specials.emplace('Q', TestWorld::Special{"Pearl"});
    o.specials.emplace('A', TestWorld::Special{"GrayBomb"});
    o.specials.emplace('E', TestWorld::Special{"GrayLineBomb"});
    o.specials.emplace('C', TestWorld::Special{"GrayColorBomb"});
    o.specials.emplace('S', TestWorld::Special{"SimpleBomb", SlotContent::Type::Chip, ItemColor::Red});
}

// Every cue the rules send to the feedback display, while the test runs.
class FeedbackLog {
public:
    FeedbackLog()
        : id_(Feedback::onPlay.AddListener([this](std::string_view name) { cues.emplace_back(name); })) {}
    ~FeedbackLog() { Feedback::onPlay.RemoveListener(id_); }
    FeedbackLog(const FeedbackLog&) = delete;
    FeedbackLog& operator=(const FeedbackLog&) = delete;
    std::vector<std::string> cues;

private:
    engine::Signal<std::string_view>::Id id_;
};

class GroupRuleTest : public testing_support::TestWorldTest {
protected:
    // The board under `rule`, settled and waiting for the player.
    TestWorld& Start(std::vector<std::string> rows, std::string rule, TestWorld::Options options = {}) {
        options.loop = TestWorld::Loop::Session;
        options.rule = std::move(rule);
        options.documents = {"Field.xml", "Chips.xml",     "Effects.xml",
                             "Bombs.xml", "Obstacles.xml", "Rules.xml"};
        AddGroupLetters(options);
        TestWorld& w = Make(std::move(rows), std::move(options));
        w.Settle();
        return w;
    }

    // The board drawn on a phone-shaped screen, the pointer (mouse or finger) reaching the rule
    // through the input router as in the game.
    TestWorld& StartWithPointer(std::vector<std::string> rows, std::string rule) {
        TestWorld::Options o;
        o.screen = engine::HeadlessOptions{540, 960};
        o.control = true;
        TestWorld& w = Start(std::move(rows), std::move(rule), std::move(o));
        // The router hears the pointer a moment after play began.
        w.Frames(static_cast<int>(ControlAssistant::kControlDelay * 60) + 2);
        NoteMoves();
        return w;
    }
    engine::Vec2 DesignOf(int x, int y) {
        auto cameras = world->engine().world().FindObjectsOfType<engine::Camera>();
        return cameras.at(0)->view().WorldToDesign(world->At(x, y).transform().position());
    }
    // Down on the first cell, a frame on each of the others, then up.
    void PointerThrough(const std::vector<int2>& cells) {
        engine::HeadlessBackend& pointer = world->backend();
        for (size_t i = 0; i < cells.size(); ++i) {
            const engine::Vec2 at = DesignOf(cells[i].x, cells[i].y);
            if (i == 0)
                pointer.PressAt(at);
            else
                pointer.MoveTo(at);
            world->Frames(1);
        }
        pointer.Release();
        world->Frames(1);
    }

    engine::Ref<Slot> SlotAt(int x, int y) { return world->At(x, y).Self<Slot>(); }
    engine::Vec2 PointOf(int x, int y) { return world->At(x, y).transform().position().xy(); }
    int MovesSpent() { return world->session().GetMovesCount() - movesAtStart_; }
    void NoteMoves() { movesAtStart_ = world->session().GetMovesCount(); }

private:
    int movesAtStart_ = 0;
};

} // namespace group_rule_test
