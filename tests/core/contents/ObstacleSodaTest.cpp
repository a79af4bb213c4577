/*
 * Tries SodaGoalReaction and LifeBuoyChip on small boards: when the reaction applies, what it does
 * to the chips, and what a soda chip scores when matched. The fixture puts goals straight into the
 * session and lays soda chips by the letter 'F'. The tests then count the live LifeBuoyChip
 * objects to see what changed. Goals and slots are reached through the world, so a board has to be
 * built before they are used.
 */
#include "ObstacleTestKit.h"

#include "core/content/PrototypeData.h"
#include "core/contents/FloodGoal.h"
#include "core/contents/LifeBuoyChip.h"
#include "core/contents/SodaGoalReaction.h"
#include "core/contents/StoneChip.h"
#include "core/level/ILevelGoal.h"

#include <memory>

namespace obstacles_test {
namespace {

// A goal of some other kind.
class KindProbeGoal : public ILevelGoal {
public:
    bool IsComplete() override { return false; }
    bool IsFailed() override { return false; }
    void Serialize(pugi::xml_node) const override {}
    void Deserialize(pugi::xml_node, LevelGoalInfo&) override {}
};

class SodaTest : public ObstacleTest {
protected:
    // Hangs a T on a new object, gives it prototype data whose name and kind are both `kind`, and
    // appends it to the session's goals. The level design is not involved, so a test can add goals
    // one after another and ask again in between.
    template <class T = KindProbeGoal> T& AddGoal(const std::string& kind) {
        auto& goal = world->engine().world().CreateObject("ProbeGoal").AddComponent<T>();
        auto data = std::make_shared<PrototypeData>();
        data->name = kind;
        data->kind = kind;
        goal.prototypeData = data;
        world->session().goals.push_back(goal.template Self<ILevelGoal>());
        return goal;
    }
    int Sodas() { return ILiveContent::Count<LifeBuoyChip>(); }
    // 'F' a soda chip of the given colour.
    TestWorld& BuildSoda(std::vector<std::string> rows, ItemColor color = ItemColor::Blue) {
        TestWorld::Options o;
        // 'F' is not among the letters ObstacleOptions adds afterwards, so the two sets do not
        // clash.
        o.specials.emplace('F', TestWorld::Special{"LifeBuoyChip", SlotContent::Type::Chip, color});
        return Build(std::move(rows), {}, o);
    }
};

TEST_F(SodaTest, OnlyAFloodLevelKeepsSodaInPlay) {
    BuildSoda({"FG"});
    SodaGoalReaction soda;
    EXPECT_FALSE(soda.IsSuitable()) << "no goal";
    AddGoal("TimerGoal");
    // A goal of another kind is present now, so having some goal is not enough.
    EXPECT_FALSE(soda.IsSuitable());
    FloodGoal& flood = AddGoal<FloodGoal>("FloodGoal");
    EXPECT_TRUE(soda.IsSuitable());
    auto* buoy = dynamic_cast<LifeBuoyChip*>(world->At(0, 0).chip().get());
    ASSERT_NE(buoy, nullptr);
    EXPECT_TRUE(buoy->IsCompatibleWithGoal(flood));
    // AddGoal appends, so the front goal is the TimerGoal probe and not the flood goal.
    EXPECT_FALSE(buoy->IsCompatibleWithGoal(*world->session().goals.front()));
}

// With one soda on the board it adds none; with none, two plain chips turn to soda, 0.2 s apart.
TEST_F(SodaTest, WithNoSodaLeftTwoPlainChipsTurnToSoda) {
    BuildSoda({"RGBY", "GBYR", "FTRG"});
    ASSERT_EQ(Sodas(), 1);
    EXPECT_TRUE(React(std::make_shared<SodaGoalReaction>()).produced.empty());
    EXPECT_EQ(Sodas(), 1);

    // The bottom row is y = 0, so this hits the 'F' of "FTRG", the only soda. Finish lets its
    // destruction end before the count.
    world->At(0, 0).HitAndScore();
    ASSERT_TRUE(Finish());
    ASSERT_EQ(Sodas(), 0);
    const Run run = React(std::make_shared<SodaGoalReaction>());
    EXPECT_TRUE(run.produced.empty()) << "it lets nothing fall: it only repaints chips";
    // 0.2 s is 12 frames at 60 frames a second, and two chips make 24.
    EXPECT_GE(run.frames, 24);
    EXPECT_EQ(Sodas(), 2);
    EXPECT_EQ(ILiveContent::Count<StoneChip>(), 1) << "only plain chips turn";
    for (const engine::Ref<LifeBuoyChip>& c : ILiveContent::GetAll<LifeBuoyChip>())
        EXPECT_TRUE(world->session().colorMask.count(c->color())) << static_cast<int>(c->color());
}

TEST_F(SodaTest, ASodaMatchesByItsColourAndGivesAPointMoreWhenItGoes) {
    BuildSoda({"FG"}, ItemColor::Green);
    auto* soda = dynamic_cast<LifeBuoyChip*>(world->At(0, 0).chip().get());
    ASSERT_NE(soda, nullptr);
    EXPECT_EQ(soda->color(), ItemColor::Green);
    const int score = world->session().GetScore();
    EXPECT_EQ(Match({{0, 0}}), 1);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Sodas(), 0);
    // Match only returns the points of its own hits. The session's score is compared separately,
    // from before the hit until the destruction has ended.
    EXPECT_EQ(world->session().GetScore() - score, 1);
}

} // namespace
} // namespace obstacles_test
