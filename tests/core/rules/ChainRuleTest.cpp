// The path rule on literal boards: which paths a drag draws and a release clears, the finger going
// back, fast and diagonal drags, the full-length path that clears its whole colour, and what is
// saved of it.

#include "GroupRuleTestKit.h"

#include "support/ParamName.h"

#include "core/content/IChip.h"
#include "core/rules/ChainLine.h"
#include "core/session/SessionInfo.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

using namespace group_rule_test;

namespace {

// The tests play the path rule by hand: StartPath builds and settles a board, Draw and MoveTo feed
// finger positions to the rule's Control, and a release then clears what was drawn. Checks made
// before Settle see the path while it is held or just let go, and checks made after it see the
// final board and the moves spent. A board must be started first, because Rule, Path and PointOf
// all read the world it creates. One test goes through the pointer and the input router instead of
// calling Control.
class ChainRule : public GroupRuleTest {
protected:
    // Moves are noted only after Start has settled the board, so MovesSpent counts just what the
    // test's own paths cost.
    TestWorld& StartPath(std::vector<std::string> rows, TestWorld::Options o = {}) {
        TestWorld& w = Start(std::move(rows), "MatchChainRule", std::move(o));
        NoteMoves();
        return w;
    }
    MatchChainRule& Rule() { return *engine::RefCast<MatchChainRule>(world->session().rule); }
    // The finger as the input router passes it: down on the first cell, one frame on each of the
    // others, then lifted (unless `lift` is false).
    void Draw(const std::vector<int2>& cells, bool lift = true) {
        // The flags are press begun, finger down and over the interface. Three cells give one call
        // with the first flag set, then two with only the second; the lift clears both.
        for (size_t i = 0; i < cells.size(); ++i) {
            Rule().Control(i == 0, true, false, PointOf(cells[i].x, cells[i].y));
            world->Frames(1);
        }
        if (lift) Rule().Control(false, false, false, {});
    }
    // The finger, still down, moves on to the cell.
    void MoveTo(int2 cell) {
        Rule().Control(false, true, false, PointOf(cell.x, cell.y));
        world->Frames(1);
    }
    // Cells come in the order they were drawn, the start first; the list is empty when no path is
    // held.
    std::vector<int2> Path() {
        std::vector<int2> out;
        for (const engine::Ref<Slot>& s : Rule().slot_stack)
            out.push_back(s->position);
        return out;
    }
};

// Rows are written top first while y counts from the bottom, so in a board of two rows {0, 1} is
// the first letter of the first string. In `after`, '_' is a cell the path emptied and '.' is a
// hole that was there from the start.
struct PathCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<int2> drag;
    std::vector<std::string> after;
    int moves;
};

class PathCases : public ChainRule, public ::testing::WithParamInterface<PathCase> {};

// No generators: what a path clears stays empty.
const PathCase kPathCases[] = {
    {"ThreeTouchingRedsClear", {"RRRG", "GBYY"}, {{0, 1}, {1, 1}, {2, 1}}, {"___G", "GBYY"}, 1},
    {"OneCellIsCancelled", {"RRRG", "GBYY"}, {{0, 1}}, {"RRRG", "GBYY"}, 0},
    {"ADiagonalStepAddsNothing", {"GRYY", "RGBB"}, {{1, 1}, {0, 0}}, {"GRYY", "RGBB"}, 0},
    {"ABlockEndsThePath", {"RR#R", "GBYY"}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {"__#R", "GBYY"}, 1},
    {"AHoleEndsThePath", {"RR.R", "GBYY"}, {{0, 1}, {1, 1}, {3, 1}, {3, 1}}, {"__.R", "GBYY"}, 1},
    {"AnotherColourEndsThePath", {"RRGR", "GBYY"}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {"__GR", "GBYY"}, 1},
    {"GoingBackDropsTheLastCell", {"RRRG", "GBYY"}, {{0, 1}, {1, 1}, {2, 1}, {1, 1}}, {"__RG", "GBYY"}, 1},
    {"APearlCarriesThePathOn", {"RQRB", "GBYY"}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {"___B", "GBYY"}, 1},
    {"APathFromAPearlTakesTheNextColour",
     {"QBBR", "GRYY"},
     {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
     {"___R", "GRYY"},
     1},
};

INSTANTIATE_TEST_SUITE_P(Boards, PathCases, ::testing::ValuesIn(kPathCases), testing_support::ByName{});

// Every case goes through the same checks, the cancelled ones too. In GoingBackDropsTheLastCell
// the path grows to three reds, the return to (1,1) cuts it to two, and the release clears those
// two for one move.
TEST_P(PathCases, TheReleaseClearsThePathDrawn) {
    const PathCase& c = GetParam();
    TestWorld& w = StartPath(c.board);
    ASSERT_EQ(Rule().GetMode(), PlayingMode::Wait);
    Draw(c.drag);
    // Chips are cleared over several frames, so the board can be compared only once it has
    // settled.
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), c.after);
    EXPECT_EQ(MovesSpent(), c.moves);
    EXPECT_FALSE(Rule().IsFillingStack());
    EXPECT_TRUE(Rule().slot_stack.empty());
    EXPECT_EQ(Rule().GetStackColor(), ItemColor::Unknown);
    // All active slots are looked at, not just those of the drag, so a cell dropped on the way
    // back must have lost its pressed look as well.
    for (const auto& [at, slot] : Slot::allActive)
        EXPECT_FALSE(slot->isPressed) << at.ToString();
}

TEST_F(ChainRule, ThePathIsAnnouncedPressedAndClearedFromItsEndBack) {
    TestWorld& w = StartPath({"RRRG", "GBYY"});
    int started = 0, changes = 0;
    std::vector<int2> released;
    Project::onStartFillingStack.AddListener([&] { ++started; });
    Project::onStackCountChanged.AddListener([&] { ++changes; });
    Project::onReleaseStack.AddListener([&](const std::vector<engine::Ref<Slot>>& path) {
        for (const auto& s : path)
            released.push_back(s->position);
    });

    // The finger stays down so that the path can be examined before the release empties it.
    Draw({{0, 1}, {1, 1}, {2, 1}}, false);
    EXPECT_EQ(started, 1);
    // The count is announced for each cell added, the first included: three cells, three signals.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Path(), (std::vector<int2>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(Rule().GetStackColor(), ItemColor::Red);
    EXPECT_TRUE(w.At(1, 1).isPressed);
    EXPECT_FALSE(w.At(3, 1).isPressed);
    // The line runs through the path's cells.
    ASSERT_TRUE(Rule().line);
    EXPECT_EQ(Rule().line->points().size(), 3u);
    // The strength is the path's share of the full length: three cells of the seven that make a
    // full path.
    EXPECT_NEAR(Rule().backgroundStrength, 3.0f / 7.0f, 1e-5f);

    // The chips are held from before the release, so their state can still be asked once clearing
    // has begun.
    const engine::Ref<IChip> first = w.At(0, 1).chip();
    const engine::Ref<IChip> last = w.At(2, 1).chip();
    // No frame runs between the release and the checks below, so they see which chip goes at the
    // very moment of letting go.
    Rule().Control(false, false, false, {});
    EXPECT_EQ(released, (std::vector<int2>{{0, 1}, {1, 1}, {2, 1}}));
    // The last cell goes first; the first one waits its turn.
    EXPECT_TRUE(last && last->destroying());
    EXPECT_TRUE(first && !first->destroying());
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Rule().totals.solutions, 1);
    EXPECT_EQ(Rule().longLineTrick, 0);
}

TEST_F(ChainRule, AFastDragReachesOnlyTheCellNextToThePathsEndEachFrame) {
    StartPath({"RRRR", "GBYY"});
    // No frames run in between here: it is each call to Control that adds at most one cell. From
    // (0,1), three calls with the finger at (3,1) add (1,1), (2,1) and (3,1) in turn.
    Rule().Control(true, true, false, PointOf(0, 1));
    const engine::Vec2 far = PointOf(3, 1);
    Rule().Control(false, true, false, far);
    EXPECT_EQ(Path(), (std::vector<int2>{{0, 1}, {1, 1}}));
    Rule().Control(false, true, false, far);
    Rule().Control(false, true, false, far);
    EXPECT_EQ(Path(), (std::vector<int2>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    // A drag that begins over the interface or off the field draws nothing.
    Rule().Control(false, false, false, {});
    // The released path must be gone first, since a press during clearing is refused anyway and
    // the checks below would then prove nothing.
    world->Settle();
    // The point lies on a real cell, so only the interface flag can be what refuses the press.
    Rule().Control(true, true, true, PointOf(0, 0));
    EXPECT_FALSE(Rule().IsFillingStack());
    Rule().Control(true, true, false, {100, 100});
    EXPECT_FALSE(Rule().IsFillingStack());
}

TEST_F(ChainRule, APointerDraggedAcrossTheCellsDrawsThePath) {
    TestWorld& w = StartWithPointer({"RRRG", "GBYY"}, "MatchChainRule");
    PointerThrough({{0, 1}, {1, 1}, {2, 1}});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"___G", "GBYY"}));
    EXPECT_EQ(MovesSpent(), 1);
}

TEST_F(ChainRule, NoPathStartsWhileTheLastOneIsStillBeingCleared) {
    TestWorld& w = StartPath({"RRRG", "GBYY"});
    Draw({{0, 1}, {1, 1}, {2, 1}});
    w.Frames(1);
    // The yellow at (2,0) is not part of the path, so the press is refused because clearing is
    // still going on and not because the cell is empty.
    Rule().Control(true, true, false, PointOf(2, 0));
    EXPECT_FALSE(Rule().IsFillingStack());
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(MovesSpent(), 1);
}

// Only red comes down, so that every turn can draw a full path again.
TestWorld::Options AllRed() {
    TestWorld::Options o;
    o.colors = "R";
    return o;
}

// Five cells along the bottom row, then up and one back: seven in all, each a straight step from
// the last. Index 5, (4,1), is where a path of six ends.
const std::vector<int2> kFullPath = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}};

TEST_F(ChainRule, AFullLengthPathLightsItsWholeColourAndClearsItAtOnce) {
    TestWorld& w = StartPath({"rrrrb", "RRRRR", "RRRRR"}, AllRed());
    FeedbackLog feedback;
    int superMatches = 0;
    Project::onSuperMatch.AddListener([&] { ++superMatches; });

    // The last cell is left out and the finger stays down, which stops the path one short of full
    // length.
    Draw({kFullPath.begin(), kFullPath.end() - 1}, false);
    EXPECT_FALSE(w.At(0, 2).isPressed) << "six cells light nothing more";
    MoveTo(kFullPath.back());
    // Seven: every red lights up, the blue does not.
    EXPECT_TRUE(w.At(0, 2).isPressed);
    EXPECT_TRUE(w.At(0, 1).isPressed);
    EXPECT_FALSE(w.At(4, 2).isPressed);
    // Back to six: only the path stays pressed.
    MoveTo(kFullPath[5]);
    EXPECT_FALSE(w.At(0, 2).isPressed);
    MoveTo(kFullPath.back());

    // The chips are gathered before the release, because afterwards the slots no longer tell which
    // reds were on the board.
    std::vector<engine::Ref<IChip>> reds;
    for (const auto& [at, slot] : Slot::allActive)
        if (slot->color() == ItemColor::Red) reds.push_back(slot->chip());
    // Four reds in the top row and five in each of the two below; the blue is left out.
    ASSERT_EQ(reds.size(), 14u);
    Rule().Control(false, false, false, {});
    EXPECT_EQ(superMatches, 1);
    // Still in the same frame as the release, every red is already going, unlike a short path,
    // which clears from its end back. An empty reference counts as gone.
    for (const engine::Ref<IChip>& red : reds)
        EXPECT_TRUE(!red || red->destroying());
    EXPECT_EQ(Rule().longLineTrick, 1);
    ASSERT_TRUE(w.Settle());
    // The path reached seven cells twice, but only the release gives a cue, and only one.
    EXPECT_EQ(feedback.cues, (std::vector<std::string>{"LongLine1"}));
    EXPECT_EQ(MovesSpent(), 1);
}

TEST_F(ChainRule, SuperMatchesInARowCountUpToThreeAndANormalPathEndsTheRun) {
    TestWorld& w = StartPath({"rrrrr", "RRRRR", "RRRRR"}, AllRed());
    FeedbackLog feedback;
    // Four full paths in a row give cues 1, 2, 3 and 3 again: the cue's number stops at three
    // while the run goes on.
    for (int i = 0; i < 4; ++i) {
        Draw(kFullPath);
        ASSERT_TRUE(w.Settle()) << "super-match " << i + 1;
    }
    EXPECT_EQ(feedback.cues, (std::vector<std::string>{"LongLine1", "LongLine2", "LongLine3", "LongLine3"}));
    // Two cells are enough for a valid path, but not for a full one, so the run drops to zero and
    // no fifth cue comes.
    Draw({{0, 0}, {1, 0}});
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Rule().longLineTrick, 0);
    EXPECT_EQ(feedback.cues.size(), 4u);
    // Reaching every target ends a run too.
    Rule().longLineTrick = 2;
    // The counter was set to 2 by hand because the short path had already zeroed it, and the reset
    // could not be seen otherwise.
    Project::onAllTargetsIsReached.Invoke();
    EXPECT_EQ(Rule().longLineTrick, 0);
}

TEST_F(ChainRule, TheRunOfSuperMatchesIsSavedWithTheSession) {
    StartPath({"RRRG", "GBYY"});
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("rule");
    Rule().longLineTrick = 2;
    Rule().Serialize(element);
    EXPECT_EQ(std::string(element.attribute("longLineTrick").value()), "2");
    // Zeroed before reading, so the 2 that comes back can only be from the element.
    Rule().longLineTrick = 0;
    Rule().Deserialize(element);
    EXPECT_EQ(Rule().longLineTrick, 2);
    // A value that does not read starts a new run.
    element.attribute("longLineTrick") = "many";
    Rule().Deserialize(element);
    EXPECT_EQ(Rule().longLineTrick, 0);
}

} // namespace
