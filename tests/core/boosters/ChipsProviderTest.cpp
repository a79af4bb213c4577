// The chips provider a booster leaves with the session: its deliveries on a literal board, its
// countdown of turns, and its saved form, where a broken entry is skipped rather than trusted.

#include "BoosterTestKit.h"

#include "core/boosters/ChipsProvider.h"
#include "core/content/ISlotContent.h"

#include "support/LogCapture.h"
#include "support/ParamName.h"

#include <pugixml.hpp>

using namespace boosters_test;
using testing_support::LogCapture;

namespace {

// The provider is a plain member that the tests drive by hand. It is not added to the session's
// reactions, so each turn below is one the test itself starts.
class ChipsProviderTest : public BoosterTest {
protected:
    ChipsProvider provider;

    // Start comes first because it sets up the documents the prototype is looked up in. The
    // prefabs are assigned, not appended, so a second Begin in one test still leaves a single kind
    // to deliver, while moves and movesPeriod keep their values.
    void Begin(std::vector<std::string> rows) {
        Start(std::move(rows), TestWorld::Loop::Field);
        provider.prefabs = {Content::GetPrefab<ISlotContent>("SimpleBomb")};
    }
    // Gives false when the routine is still going at the cap of 300, so callers assert on it and a
    // delivery that hangs fails the test.
    bool RunToEnd(engine::Routine routine) {
        engine::RoutineHandle h = assistant->StartRoutine(std::move(routine), "Provider");
        return world->StepUntil([&] { return !h.IsRunning(); }, 300, "the provider's routine");
    }
    int Count(char letter) const {
        int n = 0;
        for (const std::string& row : world->Board())
            n += static_cast<int>(std::count(row.begin(), row.end(), letter));
        return n;
    }
};

TEST_F(ChipsProviderTest, ADeliveryReplacesPlainChipsAndStopsShortWhenNoneIsLeft) {
    Begin({"RGBY", "GBYR"});
    ASSERT_TRUE(RunToEnd(provider.AddChips(3)));
    EXPECT_EQ(Count('?'), 3) << world->BoardText();

    // Two plain chips are left among blocks: a delivery of four brings two and ends.
    Begin({"R#", "#G"});
    // The third chip of the four finds nothing to replace. The routine has to finish there,
    // neither waiting for a new plain chip nor taking a block.
    ASSERT_TRUE(RunToEnd(provider.AddChips(4)));
    EXPECT_EQ(Count('?'), 2);
    EXPECT_EQ(Count('#'), 2);
}

// With moves at 2, the first turn leaves 1 and delivers nothing. The second uses up the count,
// delivers two and draws a new count from movesPeriod. Equal ends (5, 5) leave one possible draw,
// so the restarted count can be checked exactly.
TEST_F(ChipsProviderTest, EveryTurnCountsDownAndTheTurnThatRunsOutBringsTwoAndRestartsTheCount) {
    Begin({"RGBY", "GBYR", "BYRG"});
    provider.moves = 2;
    provider.movesPeriod = {5, 5};
    // The first call returns the logic as a callable and the second makes the routine from it.
    // Each turn needs a fresh routine.
    ASSERT_TRUE(RunToEnd(provider.GetReactorLogic()()));
    EXPECT_EQ(provider.moves, 1);
    EXPECT_EQ(Count('?'), 0);
    ASSERT_TRUE(RunToEnd(provider.GetReactorLogic()()));
    EXPECT_EQ(provider.moves, 5);
    EXPECT_EQ(Count('?'), 2);
}

struct SavedCase {
    const char* name;
    const char* prefabs;
    const char* period;
    const char* count;
    std::vector<std::string> expectPrefabs;
    const char* expectPeriod;
    const char* expectCount;
    const char* warning; // "" for none
};
// Each broken case spoils one attribute and expects the others to be kept. An unknown name drops
// out of the list, "7 3" gives way to "5 5", and "two" gives way to "2 3".
const SavedCase kSaved[] = {
    {"AllGood", "SimpleBomb,HomingRocket", "4 6", "1 2", {"SimpleBomb", "HomingRocket"}, "4 6", "1 2", ""},
    {"UnknownPrototype", "SimpleBomb,NoSuchChip", "4 6", "1 2", {"SimpleBomb"}, "4 6", "1 2", "NoSuchChip"},
    {"MinAboveMax", "SimpleBomb", "7 3", "1 2", {"SimpleBomb"}, "5 5", "1 2", "7 3"},
    {"NotARange", "SimpleBomb", "4 6", "two", {"SimpleBomb"}, "4 6", "2 3", "two"},
};

class SavedProvider : public ChipsProviderTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedProvider, ReadsWhatItCanAndSkipsTheRestWithAWarning) {
    const SavedCase& c = GetParam();
    Begin({"RG"});
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("ChipsProvider");
    e.append_attribute("moves") = 3;
    e.append_attribute("period") = c.period;
    e.append_attribute("count") = c.count;
    e.append_attribute("prefabs") = c.prefabs;
    // Capture starts after Begin, so lines logged while the world is set up cannot break the check
    // for an empty log.
    LogCapture log;
    ChipsProvider read;
    read.Deserizalie(e);

    std::vector<std::string> names;
    for (const engine::Ref<ISlotContent>& p : read.prefabs)
        names.push_back(p->gameObject().name());
    EXPECT_EQ(names, c.expectPrefabs);
    EXPECT_EQ(read.moves, 3);
    EXPECT_EQ(read.movesPeriod.ToText(), c.expectPeriod);
    EXPECT_EQ(read.chipsCount.ToText(), c.expectCount);
    if (*c.warning)
        EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
    else
        EXPECT_TRUE(log.Lines().empty());

    // What it wrote back reads the same.
    pugi::xml_document again;
    // Written from the object that was read, so in the broken cases the second read sees the
    // repaired values, such as "5 5", and not the original text.
    read.Serialize(again.append_child("ChipsProvider"));
    ChipsProvider second;
    second.Deserizalie(again.first_child());
    EXPECT_EQ(second.prefabs, read.prefabs);
    EXPECT_EQ(second.movesPeriod.ToText(), c.expectPeriod);
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedProvider, ::testing::ValuesIn(kSaved), testing_support::ByName{});

} // namespace
