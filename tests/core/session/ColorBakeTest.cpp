/*
 * Bakes sessions from small text boards and checks what the bake decides: chip colours without a
 * starting line, the colour mask, the rule, the goals, the window of a tall level and the chip
 * motion model. A test parses its rows into a LevelDesign, constructs a SessionInfo from it, which
 * bakes at once, and reads the outcome from the session and its own copy of the design.
 * StartRegistry must come before the first session, and a test that depends on Project::randomSeed
 * sets it before constructing one. The loops over seeds end a round with
 * ILiveContent::KillEverything, so that live content does not pile up from one registry start to
 * the next.
 */
#include "core/level/LevelTestKit.h"

#include "core/field/IChipPhysic.h"
#include "core/level/LevelFormatError.h"

#include "support/LogCapture.h"

#include <set>

using namespace level_test;

namespace {

class SessionBake : public LevelFixture {
protected:
    // Goes through the parser instead of filling a LevelDesign by hand, so `rule` may be a name
    // that no prototype has and `extra` may add raw attributes such as physic="...". The level
    // number stays 1.
    LevelDesign Level(const std::vector<std::string>& rows, int colors,
                      const std::string& rule = "MatchThreeSwapRule", const std::string& extra = {}) {
        return LevelDesign::Parse(LevelText(rows, 1, colors, rule, extra), "Levels/Test.xml");
    }
    // The mask maps a level colour to the colour shown for it, and this collects the shown side.
    // With Red to Green and Green to Blue the result is {Green, Blue}.
    std::set<ItemColor> MaskValues(const SessionInfo& s) {
        std::set<ItemColor> out;
        for (const auto& [level, shown] : s.colorMask)
            out.insert(shown);
        return out;
    }
};

// Three slots are the shortest board that can hold a line, tried lying and standing. Four colours
// drawn independently would make a line in 4 of 64 cases, about 5 of the 80 boards here, so a bake
// that ignored lines would hardly pass by luck.
TEST_F(SessionBake, ARowOfThreeRandomSlotsNeverStartsAsALine) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        StartRegistry(seed);
        // Both seeds follow from the loop variable alone, so the number printed on a failure is
        // enough to repeat the round.
        Project::randomSeed = static_cast<int>(9 + seed);
        for (const auto& rows : {std::vector<std::string>{"ooo"}, std::vector<std::string>{"o", "o", "o"}}) {
            SessionInfo s(Level(rows, 4));
            EXPECT_EQ(CountLines(Board(*s.design)), 0) << "seed " << seed;
        }
        ILiveContent::KillEverything();
    }
}

TEST_F(SessionBake, AFullBoardWithFiveColoursStartsWithoutLines) {
    const std::vector<std::string> rows(8, "oooooooo");
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        StartRegistry(seed);
        Project::randomSeed = static_cast<int>(100 + seed);
        SessionInfo s(Level(rows, 5));
        const auto board = Board(*s.design);
        EXPECT_EQ(CountLines(board), 0) << "seed " << seed << "\n"
                                        << fmt::format("{}", fmt::join(board, "\n"));
        // Board() shows a chip whose colour is not drawn yet as '?'. Finding none means that the
        // bake filled all 64 slots, which a line count of 0 does not show by itself.
        for (const std::string& row : board)
            EXPECT_EQ(row.find('?'), std::string::npos);
        ILiveContent::KillEverything();
    }
}

// The centre cannot differ from all its straight neighbours, because 1, 0, 2 and 3 use up the four
// level colours. It must still end with a colour from the mask and not stay undrawn.
TEST_F(SessionBake, ASlotWithoutCandidatesGetsARandomColour) {
    StartRegistry();
    // The centre's four straight neighbours already hold all four level colours.
    SessionInfo s(Level({".1.", "0o2", ".3."}, 4));
    const std::set<ItemColor> shown = MaskValues(s);
    const auto& slots = s.design->slots;
    // Uncolored stands for "no slot at p", as at the '.' corners, so a wrong coordinate shows up
    // as a failed comparison.
    const auto at = [&](int2 p) {
        for (const SlotSettings& slot : slots)
            if (slot.position == p) return slot.chip()->Find("color")->ItemColor;
        return ItemColor::Uncolored;
    };
    EXPECT_TRUE(shown.count(at({1, 1}))) << static_cast<int>(at({1, 1}));
    // The fixed colours are level colours, shown through the mask.
    EXPECT_EQ(at({0, 1}), s.colorMask.at(ItemColor::Red));
    // Rows are written from the top down while y grows upwards: the '1' of the first string lies
    // at (1, 2) and the '3' of the last at (1, 0). The digits 0 to 3 stand for Red, Green, Blue
    // and Yellow before the mask is applied.
    EXPECT_EQ(at({1, 2}), s.colorMask.at(ItemColor::Green));
    EXPECT_EQ(at({2, 1}), s.colorMask.at(ItemColor::Blue));
    EXPECT_EQ(at({1, 0}), s.colorMask.at(ItemColor::Yellow));
}

TEST_F(SessionBake, FourColoursShowFourRealColoursTheSameEachStart) {
    StartRegistry();
    Project::randomSeed = 17;
    const LevelDesign record = Level(std::vector<std::string>(8, "oooooooo"), 4);
    SessionInfo first(record);
    // Seed 17 x level 1: the six colours shuffle to Green, Blue, Purple, Orange, Yellow, Red.
    const std::map<ItemColor, ItemColor> expected{{ItemColor::Red, ItemColor::Green},
                                                  {ItemColor::Green, ItemColor::Blue},
                                                  {ItemColor::Blue, ItemColor::Purple},
                                                  {ItemColor::Yellow, ItemColor::Orange}};
    // The level colours take the shuffled list in order, so four of them use its first four
    // entries. Yellow and Red, the last two, are shown nowhere on this board.
    EXPECT_EQ(first.colorMask, expected);
    std::set<ItemColor> onBoard;
    for (const SlotSettings& slot : first.design->slots)
        onBoard.insert(slot.chip()->Find("color")->ItemColor);
    // Equality asks for more than "no foreign colour": each of the four shown colours must also
    // turn up somewhere on the board.
    EXPECT_EQ(onBoard, MaskValues(first));
    EXPECT_EQ(onBoard.size(), 4u);

    // The first bake has filled a whole board in the meantime, and the mask must not depend on
    // that. The test does not ask for equal boards, just for equal masks.
    SessionInfo again(record);
    EXPECT_EQ(again.colorMask, first.colorMask);
}

TEST_F(SessionBake, AColourCountOutsideOneToSixCannotBake) {
    StartRegistry();
    // 7 is one more than the six real colours, 0 is one below the smallest count, and -1 covers
    // negative numbers. The count is overwritten after parsing with a valid 4, so the error has to
    // come from the session's constructor.
    for (int count : {7, 0, -1}) {
        LevelDesign record = Level({"ooo"}, 4);
        record.colorCount = count;
        // A written-out try lets the test read the message, which must name the bad count, as in
        // "asks for 7 colours". An exception of another type escapes the handler and fails the
        // test.
        try {
            SessionInfo s(record);
            ADD_FAILURE() << count << " colours baked";
        } catch (const LevelFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(fmt::format("asks for {} colours", count)),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(SessionBake, ABakedSessionCannotBeChangedOrBakedAgain) {
    StartRegistry();
    SessionInfo s(Level({"ooo", "ooo"}, 4));
    ASSERT_TRUE(s.IsBaked());
    // The mask and the board text are copies, so the comparisons at the end also notice a change
    // made in place.
    const auto mask = s.colorMask;
    const auto board = Board(*s.design);
    const engine::Ref<LevelRule> rule = s.rule;

    // After the bake these three setters must have no effect. The new design differs in shape, so
    // if it were taken, Board() would give one row of four instead of two rows of three.
    s.SetDesign(Level({"oooo"}, 5));
    s.SetMask({{ItemColor::Red, ItemColor::Red}});
    s.SetMask();
    // Capturing starts after the setters, so the error found below comes from Bake(true).
    testing_support::LogCapture log;
    s.Bake(true);
    EXPECT_TRUE(log.Contains("baked already", engine::LogLevel::Error));
    EXPECT_EQ(s.colorMask, mask);
    EXPECT_EQ(Board(*s.design), board);
    EXPECT_TRUE(s.rule == rule);
}

TEST_F(SessionBake, BakingTheCloneLeavesTheRecordAlone) {
    StartRegistry();
    const LevelDesign record = Level({"oooo", "oooo"}, 4);
    SessionInfo s(record);
    // The record is read after the session has baked. If the two shared their slots or chips, the
    // drawn colours would show here instead of '?'.
    for (const std::string& row : Board(record))
        EXPECT_EQ(row, "????");
    for (const std::string& row : Board(*s.design))
        EXPECT_EQ(row.find('?'), std::string::npos);
}

TEST_F(SessionBake, AnUnknownRuleNameTakesTheFirstRulePrototype) {
    StartRegistry();
    const LevelDesign named = Level({"ooo"}, 4, "OtherRule");
    ASSERT_TRUE(named.type);
    EXPECT_EQ(named.type->name(), "OtherRule");
    // The parser accepts an unknown rule or bonus name and leaves the field empty. The fallback to
    // a rule prototype happens later, when a session is made from the design.
    EXPECT_FALSE(Level({"ooo"}, 4, "NoSuchRule").type);
    std::string text = LevelText({"ooo"}, 1, 4);
    // 8 is the length of bonus="" including its quotes. If the text lacked that attribute, find
    // would return npos and replace would throw.
    text.replace(text.find("bonus=\"\""), 8, "bonus=\"NoSuchBonus\"");
    EXPECT_FALSE(LevelDesign::Parse(text, "x").bonus);

    SessionInfo unknown(Level({"ooo"}, 4, "NoSuchRule"));
    ASSERT_TRUE(unknown.rule);
    // The session's rule is an instance, so the prototype it came from is identified through
    // `original`.
    EXPECT_EQ(unknown.rule->original->name(), "MatchThreeSwapRule");
    EXPECT_TRUE(unknown.rule->initialized());

    SessionInfo other(named);
    EXPECT_EQ(other.rule->original->name(), "OtherRule");
    EXPECT_FALSE(other.rule == unknown.rule);
}

TEST_F(SessionBake, AColourlessBlockKeepsNoColourAndItsChipGetsOne) {
    StartRegistry();
    SessionInfo s(Level({"oIo", "ooo"}, 5));
    // Points into the slots of the session's own design, so it is valid while `s` lives and that
    // list stays unchanged. The board has a single 'I', so there is just one slot to find.
    const SlotSettings* iced = nullptr;
    for (const SlotSettings& slot : s.design->slots)
        if (slot.block()) iced = &slot;
    ASSERT_NE(iced, nullptr);
    EXPECT_FALSE(iced->block()->HasParameter("color"));
    const ItemColor under = iced->chip()->Find("color")->ItemColor;
    EXPECT_TRUE(MaskValues(s).count(under)) << static_cast<int>(under);
}

// A chip under ice joins the board when the ice breaks: it must not hand the player a line then.
// The chips under the blocks are read as the board they will make (Board() shows chips).
TEST_F(SessionBake, ChipsUnderBlocksStartWithoutALineAmongTheChips) {
    struct Case {
        std::vector<std::string> rows;
        int colors;
    };
    // In the first case the upper hidden chip lies between two 0s and must become 1, while the
    // lower one lies between two 1s and must become 0. A bake that skipped chips under blocks
    // would get both right only one time in four.
    const std::vector<Case> cases{
        // Two colours: each hidden chip has exactly one colour that makes no line.
        {{"0I0", "1I1"}, 2},
        {{"0", "I", "0"}, 2},
        // A full board with a band of ice through it.
        {{"oooooooo", "oIoIoIoI", "IoIoIoIo", "oooooooo", "IIIIIIII", "oooooooo"}, 4},
    };
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            StartRegistry(seed);
            Project::randomSeed = static_cast<int>(31 + seed);
            SessionInfo s(Level(c.rows, c.colors));
            const auto board = Board(*s.design);
            EXPECT_EQ(CountLines(board), 0) << "seed " << seed << "\n"
                                            << fmt::format("{}", fmt::join(board, "\n"));
            const std::set<ItemColor> shown = MaskValues(s);
            // A colour from outside the mask would avoid lines too, so the chips, hidden ones
            // included, are also checked against the colours the level shows.
            for (const SlotSettings& slot : s.design->slots)
                EXPECT_TRUE(shown.count(slot.chip()->Find("color")->ItemColor)) << "seed " << seed;
            ILiveContent::KillEverything();
        }
}

TEST_F(SessionBake, ATallLevelStartsAtItsTopRowsUnlessAGoalLeadsUp) {
    StartRegistry();
    // The unknown physic name checks a second thing on the way: the session falls back to the
    // default motion model.
    LevelDesign record =
        Level(std::vector<std::string>(6, "ooooo"), 4, "MatchThreeSwapRule", R"(physic="No Such Model")");
    record.deep = true;
    record.deepHeight = 20;
    SessionInfo down(record);
    // The window is as high as the six rows given and starts at 20 - 6 = 14, so the active area
    // covers y 14 to 19.
    EXPECT_EQ(down.deepIndex, 14);
    EXPECT_EQ(down.activeArea, area({0, 14}, {5, 6}));
    EXPECT_EQ(down.chipPhysic, IChipPhysic::defaultPhysic());

    // Replaces the list instead of adding to it, so UpGoal is the sole goal and the size check
    // below can ask for exactly 1.
    record.goals = std::make_shared<std::vector<LevelGoalInfo>>();
    LevelGoalInfo up(Content::GetPrefab<ILevelGoal>("UpGoal"));
    up.Item("count").Int(12);
    record.goals->push_back(up);
    SessionInfo upward(record);
    // The same level now starts at the bottom, because the goal leads up and the window has to
    // travel from 0.
    EXPECT_EQ(upward.deepIndex, 0);
    EXPECT_EQ(upward.activeArea, area({0, 0}, {5, 6}));
    ASSERT_EQ(upward.goals.size(), 1u);
    auto goal = engine::RefCast<LvlDeepGoal>(upward.goals[0]);
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->count, 12);
    // Once when it was emitted, once more when every goal had its info.
    EXPECT_EQ(goal->initializeCalls, 2);

    record.deepHeight = 4; // shorter than its window: the window stays at the bottom
    SessionInfo shallow(record);
    EXPECT_EQ(shallow.deepIndex, 0);
}

TEST_F(SessionBake, TheChipMotionModelIsTheOneNamed) {
    class Model : public IChipPhysic {
        engine::Ref<Slot> GetFallingSlot(Slot&) override { return {}; }
    };
    // The registry takes ownership of the model. The lookup name drops the ChipPhysic ending and
    // splits the rest at its capitals, so LevelsBakeProbeChipPhysic is found as "Levels Bake
    // Probe".
    IChipPhysic::Register("LevelsBakeProbeChipPhysic", std::make_unique<Model>(), false);
    ASSERT_NE(IChipPhysic::Find("Levels Bake Probe"), nullptr);
    StartRegistry();
    SessionInfo s(Level({"ooo"}, 4, "MatchThreeSwapRule", R"(physic="Levels Bake Probe")"));
    EXPECT_EQ(s.chipPhysic, IChipPhysic::Find("Levels Bake Probe"));
    EXPECT_EQ(IChipPhysic::GetName(*s.chipPhysic), "Levels Bake Probe");
}

} // namespace
