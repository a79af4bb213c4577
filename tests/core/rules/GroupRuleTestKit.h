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

    engine::Ref<Slot> SlotAt(int x, int y) { return world->At(x, y).Self<Slot>(); }
    engine::Vec2 PointOf(int x, int y) { return world->At(x, y).transform().position().xy(); }
    int MovesSpent() { return world->session().GetMovesCount() - movesAtStart_; }
    void NoteMoves() { movesAtStart_ = world->session().GetMovesCount(); }

private:
    int movesAtStart_ = 0;
};

} // namespace group_rule_test
