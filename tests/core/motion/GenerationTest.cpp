/*
 * Runs slot generators over small columns and checks what they make, in what order, and what they
 * save. The first half covers the plain generator: main chips, chance kinds, condition kinds,
 * queued colours, and the wait that ends gravity once the field is still. The second half covers
 * the extended generator, whose weighted cases are XML text held in slot parameters. Parameters
 * are written into the level design before the world is built. Most tests then let the field
 * settle and read the board from the top row down, so the chip made first is in the last row.
 */
#include "core/field/FieldTestKinds.h"
#include "support/TestWorldTest.h"

#include "core/field/SlotGenerator.h"
#include "core/field/SlotGeneratorExtended.h"
#include "core/motion/SettleTest.h"

#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

// Both references are kept across the wait, so the clock and the counter must outlive the routine.
engine::Routine RecordStill(const engine::Time& time, int64_t& ended) {
    co_await WaitForStillField(time);
    ended = time.frameCount;
}

class GenerationTest : public TestWorldTest {
protected:
    void SetUp() override {
        field_test::RegisterFieldTestKinds();
        // The count is static and would carry over from the test before; a test that wants keys
        // sets it after this.
        field_test::TestKey::allowed = 0;
    }
    // A column of `height` empty slots under a generator with these parameters.
    TestWorld& Column(int height, std::vector<std::pair<std::string, float>> parameters) {
        // A height of 3 gives the rows "*", "_", "_", "_", which puts the generator at (0, 3) and
        // makes four slots to fill.
        TestWorld::Options o;
        o.prototypes = field_test::kFieldTestPrototypes;
        o.specials['D'] = {"Drop", SlotContent::Type::Chip};
        o.specials['K'] = {"Key", SlotContent::Type::Chip};
        // The height picks out the generator's row, since y counts from the bottom. Parameters go
        // only into the content named SlotGenerator there.
        o.design = [parameters, height](LevelDesign& d) {
            for (SlotSettings& s : d.slots)
                if (s.position.y == height)
                    for (SlotContent& c : s.content)
                        if (c.name == "SlotGenerator")
                            for (const auto& [name, value] : parameters)
                                c.Item(name).Float = value;
        };
        std::vector<std::string> rows(static_cast<size_t>(height), "_");
        rows.insert(rows.begin(), "*");
        return Make(rows, o);
    }
};

// Without a main chip a generator would never fill its slot and gravity would never end: the
// field is not built, the session ends and says why.
TEST_F(GenerationTest, AGeneratorWithNoMainChipToMakeStopsTheLevelAtConstruction) {
    testing_support::LogCapture log;
    TestWorld::Options o;
    o.loop = TestWorld::Loop::Session;
    o.documents = {"Field.xml", "Effects.xml"}; // no Chips.xml: no main chip
    TestWorld& w = Make({"*", "_"}, o);
    // The failure shows up some frames after the world is made, so the test steps up to 120 frames
    // for it.
    ASSERT_TRUE(
        w.StepUntil([&] { return !w.session().fieldError.empty(); }, 120, "the construction failing"));
    EXPECT_NE(w.session().fieldError.find(SlotGenerator::kNoMainChip), std::string::npos)
        << w.session().fieldError;
    // The message must name the generator's slot, which is the upper of the two rows.
    EXPECT_NE(w.session().fieldError.find("(0, 1)"), std::string::npos) << w.session().fieldError;
    EXPECT_TRUE(log.Contains("cannot be built", engine::LogLevel::Error));
    w.Frames(2);
    EXPECT_FALSE(w.session().isPlaying);
    EXPECT_FALSE(w.session().rule) << "the rule goes with the field";
}

TEST_F(GenerationTest, WithoutParametersAGeneratorMakesOnlyMainChips) {
    TestWorld& w = Column(3, {});
    ASSERT_TRUE(w.Settle());
    for (const std::string& row : w.Board())
        EXPECT_NE(TestWorld::ColorOf(row[0]), std::nullopt) << w.BoardText();
}

TEST_F(GenerationTest, AChanceOfOneMakesOnlyThatKind) {
    TestWorld& w = Column(3, {{"probability_Drop", 1.0f}});
    ASSERT_TRUE(w.Settle());
    // Four chips are made, since the generator's own slot is filled as well; the chip in that slot
    // is drawn in lower case.
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"d", "D", "D", "D"}));
}

TEST_F(GenerationTest, AConditionKindThatAgreesComesBeforeTheChanceKinds) {
    // Allows a single key, so the condition kind wins once and the chance kind makes the rest.
    field_test::TestKey::allowed = 1;
    TestWorld& w = Column(3, {{"probability_Drop", 1.0f}, {"condition_Key", 1.0f}});
    ASSERT_TRUE(w.Settle());
    // The first chip made falls the farthest.
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"d", "D", "D", "K"}));
}

TEST_F(GenerationTest, AChanceAboveOneIsTakenAsOneAndTheMaskReadsItBack) {
    TestWorld& w = Column(1, {{"probability_Drop", 3.0f}});
    ASSERT_EQ(SlotGenerator::probabilityPrefabs.size(), 1u);
    // Column(1) puts the generator at (0, 1), where 3.0 reads back as 1.0. No generator stands at
    // (5, 5), so the mask is zero there.
    EXPECT_EQ(SlotGenerator::probabilityPrefabs.front().second->GetMask({0, 1}), 1.0f);
    EXPECT_EQ(SlotGenerator::probabilityPrefabs.front().second->GetMask({5, 5}), 0.0f);
    ASSERT_EQ(SlotGenerator::conditionPrefabs.size(), 1u);
    EXPECT_FALSE(SlotGenerator::conditionPrefabs.front().second->GetMask({0, 1}));
    // Condition kinds stand ahead of chance kinds in the combined list.
    EXPECT_EQ(SlotGenerator::generatedChips.front().first, SlotGenerator::conditionPrefabs.front().first);
    EXPECT_TRUE(w.Settle());
}

TEST_F(GenerationTest, QueuedColoursComeFirstWhateverTheMainChipWouldDraw) {
    TestWorld& w = Column(2, {});
    auto generator = engine::RefCast<SlotGenerator>(w.At(0, 2).modifiers.front());
    ASSERT_TRUE(generator);
    // The front of the queue is made first and falls to the bottom, so purple ends in board[2] and
    // orange in board[1]. The third chip finds the queue empty.
    generator->charge = {ItemColor::Purple, ItemColor::Orange};
    ASSERT_TRUE(w.Settle());
    const std::vector<std::string> board = w.Board();
    EXPECT_EQ(board[2], "P");
    EXPECT_EQ(board[1], "O");
    EXPECT_TRUE(generator->charge.empty());
}

TEST_F(GenerationTest, GravityEndsOnlyAfterTheFieldHasBeenStillForMoreThanATenthOfASecond) {
    TestWorld& w = Column(2, {});
    testing_support::Probe& probe =
        w.engine().world().CreateObject("probe").AddComponent<testing_support::Probe>();
    // Negative means the wait has not finished; the loop below runs until this changes or 600
    // frames, ten seconds, have passed.
    int64_t ended = -1;
    probe.StartRoutine(RecordStill(w.engine().time(), ended), "settle");
    int64_t lastBusy = w.frame();
    for (int i = 0; i < 600 && ended < 0; ++i) {
        w.Frames(1);
        // Sampled after each frame, so it ends up as the last frame in which something still
        // moved.
        if (!IsFieldStill()) lastBusy = w.frame();
    }
    ASSERT_GT(ended, 0);
    // Turns a frame count into seconds at 60 frames per second.
    const double stillFor = (ended - lastBusy) / 60.0;
    EXPECT_GT(stillFor, kStillFieldSeconds);
    // The wait and the chips run in the same frames in no fixed order: a frame either way.
    EXPECT_LE(stillFor, kStillFieldSeconds + 2.5 / 60.0);
    EXPECT_GT(lastBusy, w.frame() - 20) << "the column was filling just before";
}

} // namespace

namespace {

using namespace Tessal::GameCore;
using testing_support::LogCapture;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

// Builds the XML text of one case. The weight travels in the "value" attribute but the colour
// index in "color"; a negative colour leaves that parameter out. Case("SimpleChip", 1, 1)
// therefore asks for colour 1, which is green.
std::string Case(const std::string& name, float weight, int color = -1) {
    std::string text =
        fmt::format(R"x(<case name="{}" type="0"><p name="_weight" value="{}" coord="(0, 0)" color="100"/>)x",
                    name, weight);
    if (color >= 0) text += fmt::format(R"x(<p name="color" value="0" coord="(0, 0)" color="{}"/>)x", color);
    return text + "</case>";
}

class ExtendedGenerationTest : public TestWorldTest {
protected:
    void SetUp() override { field_test::RegisterFieldTestKinds(); }
    // One empty slot under an extended generator with these cases.
    TestWorld& Make(std::vector<std::string> cases) {
        TestWorld::Options o;
        o.prototypes = field_test::kFieldTestPrototypes;
        o.specials['D'] = {"Drop", SlotContent::Type::Chip};
        o.colors = "RGBYPO";
        // The cases are captured by value. Their parameters are numbered from one, so cases[0]
        // becomes "case1", and the generator is added to the upper slot, (0, 1).
        o.design = [cases](LevelDesign& d) {
            SlotContent generator("SlotGeneratorExtended", SlotContent::Type::Modifier);
            for (size_t i = 0; i < cases.size(); ++i)
                generator.Item("case" + std::to_string(i + 1)).Text = cases[i];
            for (SlotSettings& s : d.slots)
                if (s.position == int2{0, 1}) s.content.push_back(generator);
        };
        return TestWorldTest::Make({"_", "_"}, o);
    }
};

TEST_F(ExtendedGenerationTest, DrawsOnlyCasesThatHaveWeight) {
    // The first case has weight 0 and must never be drawn, which leaves every draw to Drop. One
    // second is enough for two slots at 0.2 s each.
    TestWorld& w = Make({Case("SimpleChip", 0), Case("Drop", 2)});
    // It fills at its own pace (every 0.2 s), so the settle test does not wait for it.
    w.Frames(60);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"D", "D"}));
}

TEST_F(ExtendedGenerationTest, AColourOfTheLevelBecomesTheSessionsColour) {
    // Green is in the session's mask, which shows it as itself.
    TestWorld& w = Make({Case("SimpleChip", 1, 1)});
    w.Frames(60);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"G", "G"}));
}

TEST_F(ExtendedGenerationTest, ACaseNamingNoChipMakesNothingAndSaysSo) {
    LogCapture log;
    TestWorld& w = Make({Case("NoSuchChip", 1)});
    // Half a second covers two filling intervals, so an empty board means the generator really
    // made nothing.
    w.Frames(30);
    EXPECT_EQ(w.Board(), (std::vector<std::string>{"_", "_"}));
    EXPECT_TRUE(log.Contains("names no chip prototype", engine::LogLevel::Error));
}

TEST_F(ExtendedGenerationTest, CasesAreSavedWithTheirWeightsAndReadBack) {
    Make({Case("SimpleChip", 0.5f), Case("Drop", 2)});
    auto generator = engine::RefCast<SlotGeneratorExtended>(world->At(0, 1).modifiers.front());
    ASSERT_TRUE(generator);
    ASSERT_EQ(generator->cases.size(), 2u);
    EXPECT_EQ(generator->cases[1].weight, 2.0f);
    pugi::xml_document doc;
    generator->Serialize(doc.append_child("SlotGeneratorExtended"));
    SlotContent info;
    // Reading fills the slot record and not the generator, so the checks below look at the record.
    generator->Deserialize(doc.first_child(), info);
    // Case names count from one, so cases[1] is saved as "case2".
    ASSERT_TRUE(info.HasParameter("case2"));
    pugi::xml_document back;
    // A case is saved as XML inside a text parameter, so it needs a second parse to look into.
    ASSERT_TRUE(back.load_string(info.Item("case2").Text.c_str()));
    EXPECT_STREQ(back.child("case").attribute("name").value(), "Drop");
    EXPECT_EQ(
        back.child("case").find_child_by_attribute("p", "name", "_weight").attribute("value").as_float(),
        2.0f);
}

TEST_F(ExtendedGenerationTest, APlainGeneratorSavesItsChancesAndQueuedColours) {
    TestWorld::Options o;
    o.prototypes = field_test::kFieldTestPrototypes;
    o.design = [](LevelDesign& d) {
        for (SlotSettings& s : d.slots)
            for (SlotContent& c : s.content)
                if (c.name == "SlotGenerator") c.Item("probability_Drop").Float = 0.25f;
    };
    TestWorld& w = TestWorldTest::Make({"*"}, o);
    auto generator = engine::RefCast<SlotGenerator>(w.At(0, 0).modifiers.front());
    generator->charge = {ItemColor::Blue, ItemColor::Red};
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("SlotGenerator");
    generator->Serialize(element);
    EXPECT_STREQ(element.child("probability_Drop").attribute("value").value(), "0.25");
    // A kind that was given no parameter is still written, as zero.
    EXPECT_STREQ(element.child("condition_Key").attribute("value").value(), "0");
    // Colours are saved as their numbers in queue order: blue is 2 and red is 0.
    EXPECT_STREQ(element.child("charge").text().get(), "2;0");

    SlotContent info;
    // Emptied first, so the later check can tell that reading did not refill it.
    generator->charge.clear();
    // "x" is no number and 77 is no colour, so only 1 and 5 survive, as green and orange.
    element.child("charge").text() = "1;x;5;77";
    generator->Deserialize(element, info);
    EXPECT_EQ(info.Item("probability_Drop").Float, 0.25f);
    EXPECT_FALSE(info.Item("condition_Key").Bool());
    // The queue goes into the slot's record, not into the generator that reads it; a damaged entry
    // is dropped when a generator takes the queue up.
    EXPECT_TRUE(generator->charge.empty());
    EXPECT_EQ(SlotGenerator::ParseCharge(info.Item("charge").Text),
              (std::vector<ItemColor>{ItemColor::Green, ItemColor::Orange}));
}

} // namespace
