// A shipped level saved in the middle of play and restored onto a new field: chips, rockets, a bomb
// made during play, a generator with colours queued, the score and the stars reached.

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/field/SlotGenerator.h"
#include "core/level/LevelAssistant.h"
#include "core/session/SessionInfo.h"

#include "support/TestWorldTest.h"

#include <fstream>
#include <iterator>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

class SavedSessionRoundTrip : public testing_support::TestWorldTest {
protected:
    static std::filesystem::path LevelFile() {
        return std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels" / "Level05.xml";
    }

    TestWorld& Level() {
        TestWorld::Options o;
        o.level = LevelFile();
        o.colors = "RGBYP";
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml", "Bombs.xml", "Rules.xml"};
        o.mode = PlayingMode::Wait;
        return Make({}, o);
    }

    // A catalogue that holds the level under its number, without reading a folder.
    void Catalogue(const LevelDesign& level) {
        engine::GameObject& holder = world->engine().world().CreateObject("Levels");
        holder.SetActive(false);
        LevelAssistant& catalogue = holder.AddComponent<LevelAssistant>();
        for (int n = 1; n <= level.number; ++n) {
            catalogue.designs.push_back(std::make_shared<LevelDesign>(level));
            catalogue.designs.back()->number = n;
        }
    }

    // The generator of a slot, or none.
    static SlotGenerator* GeneratorAt(int2 at) {
        engine::Ref<Slot> slot = Slot::HasSlot(at);
        if (!slot) return nullptr;
        for (const engine::Ref<ISlotModifier>& m : slot->modifiers)
            if (auto* g = dynamic_cast<SlotGenerator*>(m.get())) return g;
        return nullptr;
    }
};

TEST_F(SavedSessionRoundTrip, AShippedLevelComesBackAsItWasSaved) {
    TestWorld& w = Level();
    SessionInfo& played = w.session();
    // Play went on: a line bomb was made, the last generator has colours queued (the last one read
    // back: a restore that kept them in the prototype would leave them there), two stars are reached.
    engine::Ref<ISlotContent> bomb =
        w.field().Add(Content::GetPrefab<ISlotContent>("HorizontalBomb"), &w.At(3, 4), ItemColor::Blue);
    ASSERT_TRUE(bomb);
    SlotGenerator* charged = GeneratorAt({9, 6});
    ASSERT_TRUE(charged);
    charged->charge = {ItemColor::Blue, ItemColor::Green, ItemColor::Blue};
    played.AddScorePoint(played.design->secondStarScore + 10);
    ASSERT_EQ(played.starCount, 2);
    w.Frames(1);
    const std::vector<std::string> board = w.Board();
    const std::string saved = played.ToXml();

    Catalogue(*played.design);
    std::shared_ptr<SessionInfo> restored = SessionInfo::FromXml(saved);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->score, played.score);
    EXPECT_EQ(restored->starCount, 2);
    // Reading the save wrote nothing into the prototype every generator is made from.
    EXPECT_TRUE(Content::GetPrefab<SlotGenerator>("SlotGenerator")->charge.empty());

    // The restored session on a field of its own.
    w.field().RemoveField();
    w.Frames(1);
    SessionInfo::current = restored;
    engine::RoutineHandle building = w.field().StartRoutine(w.field().CreateField(), "CreateField");
    ASSERT_TRUE(w.StepUntil([&] { return !building.IsRunning(); }, 600, "building the restored field"));
    EXPECT_EQ(w.Board(), board);
    engine::Ref<Slot> bombSlot = Slot::HasSlot(3, 4);
    ASSERT_TRUE(bombSlot && bombSlot->chip());
    EXPECT_EQ(bombSlot->chip()->gameObject().name(), "HorizontalBomb");
    EXPECT_EQ(bombSlot->chip()->colored()->color(), ItemColor::Blue);
    engine::Ref<Slot> rocketSlot = Slot::HasSlot(4, 4);
    ASSERT_TRUE(rocketSlot && rocketSlot->chip());
    EXPECT_EQ(rocketSlot->chip()->gameObject().name(), "HomingRocket");
    ASSERT_TRUE(GeneratorAt({9, 6}));
    EXPECT_EQ(GeneratorAt({9, 6})->charge,
              (std::vector<ItemColor>{ItemColor::Blue, ItemColor::Green, ItemColor::Blue}));
    EXPECT_TRUE(GeneratorAt({0, 6}) && GeneratorAt({0, 6})->charge.empty());

    // One more point is no new star.
    int stars = 0;
    Project::onReachedTheStar.AddListener([&] { ++stars; });
    restored->AddScorePoint(1);
    EXPECT_EQ(stars, 0);
}

} // namespace
