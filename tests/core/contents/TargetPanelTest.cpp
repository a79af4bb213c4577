// The target panel over a level with goals: one counter per goal part, side by side in the strip
// under the bars, refreshed by the goals, and the board moved down out from under it.

#include "core/ui/TargetPanel.h"
#include "core/contents/ColorCollectionGoal.h"
#include "core/field/FieldAssistant.h"

#include "GoalTestKit.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

using namespace goals_test;
using obstacles_test::Layers;
using obstacles_test::Under;

class TargetPanelTest : public GoalTest {
protected:
    // The strip is expected to start this many design units below the top of the screen, so it
    // ends at 240 plus TargetPanel::kHeight and the board has to start below that.
    static constexpr float kTop = 240;

    // Starts the level first and then creates the panel, without showing it. A test can therefore
    // read topInset between this call and Show and get the value the board has without the strip.
    // It has to run before anything touches panel or calls BoardTop.
    TestWorld& PlayOnScreen(std::vector<GoalSetup> goals) {
        TestWorld::Options o;
        o.screen = engine::HeadlessOptions{540, 960};
        Layers glass{{{0, 0}, {"Glass", 1}}, {{4, 4}, {"Glass", 2}}, {{2, 2}, {"Glass", 1}}};
        TestWorld& w = Play({"RGBYR", "GBYRG", "BYRGB", "YRGBY", "RGBYR"}, std::move(goals), glass, o);
        panel = &TargetPanel::Create(w.engine().world(), kTop);
        return w;
    }
    // The top edge of the board's top row, in design units from the screen's top.
    float BoardTop() {
        const engine::CameraView view = world->engine().Service<engine::Graphics>().view();
        // Half of the 0.7 slot pitch, taken through the folder's scale into design units, leads
        // from a slot's centre to its edge.
        const float halfSlot =
            0.35f * world->field().sceneFolder->transform().lossyScale().y * view.pixelsPerUnit();
        // Design y grows downwards, so the topmost slot is the one with the smallest y. With no
        // slots the start value remains, so the result means something only on a built board.
        float top = 1e9f;
        for (const auto& [at, slot] : Slot::all)
            top = std::min(top, view.WorldToDesign(slot->transform().position()).y - halfSlot);
        return top;
    }

    TargetPanel* panel = nullptr;
};

TEST_F(TargetPanelTest, ShowsEveryGoalsCountersSideBySideAboveTheBoard) {
    // Three goals make four counters. The colour goal brings two, 3 and 5; the glass goal shows 3
    // for the three glass slots, although one of them has the value 2; the timer's 95 is written
    // as 1:35.
    PlayOnScreen({{"ColorCollectionGoal", {{"count", 3}, {"count_0", 3}, {"count_2", 5}}},
                  {"GlassGoal", {}},
                  {"TimerGoal", {{"timer", 95}}}});
    const float insetBefore = world->field().topInset;
    panel->Show(SessionInfo::current->GetGoals(), *SessionInfo::current);
    world->Frames(2);
    ASSERT_TRUE(panel->shown());
    ASSERT_EQ(panel->counters.size(), 4u);
    // The strip's height is added to the inset already there, not put in its place.
    EXPECT_EQ(world->field().topInset, insetBefore + TargetPanel::kHeight);
    EXPECT_GT(BoardTop(), kTop + TargetPanel::kHeight) << "the board lies below the strip";

    std::vector<std::string> texts;
    const engine::ui::Rect strip = panel->strip->UiBounds();
    for (size_t i = 0; i < panel->counters.size(); ++i) {
        const engine::Ref<TargetCounter>& c = panel->counters[i];
        texts.push_back(Shown(c));
        const engine::ui::Rect r = c->gameObject().GetComponent<engine::ui::RectTransform>()->UiBounds();
        EXPECT_TRUE(r.x >= strip.x && r.max().x <= strip.max().x && r.y >= strip.y &&
                    r.max().y <= strip.max().y)
            << "counter " << i << " lies inside the strip";
        // Compares the right edge of the previous counter with the left edge of this one. The
        // comparison is strict, so two counters that merely touch fail too.
        if (i > 0) {
            const engine::ui::Rect left =
                panel->counters[i - 1]->gameObject().GetComponent<engine::ui::RectTransform>()->UiBounds();
            EXPECT_LT(left.max().x, r.x) << "counters " << i - 1 << " and " << i << " do not overlap";
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "5", "3", "1:35"}));

    // The goals keep their counters current.
    Match({{0, 4}});
    ASSERT_TRUE(Finish());
    world->Frames(90);
    // The chip matched at (0, 4) is the R in the top left corner, and it takes the first counter
    // from 3 to 2.
    EXPECT_EQ(Shown(panel->counters[0]), "2");

    const std::filesystem::path folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "goals";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(world->engine().Service<engine::Graphics>().SaveScreenshot(folder / "target_panel.png"));

    // The goals die with the field: the panel empties and the board gets its room back.
    world->field().RemoveField();
    // Nothing is called on the panel here. It has to notice by itself, within these two frames,
    // that its goals are gone.
    world->Frames(2);
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(panel->counters.empty());
    EXPECT_EQ(world->field().topInset, insetBefore);
}

TEST_F(TargetPanelTest, StaysHiddenForALevelWithoutGoals) {
    // An empty goal list must leave the inset alone as well, or the board would move down to make
    // room for a strip that isn't there.
    PlayOnScreen({});
    const float insetBefore = world->field().topInset;
    panel->Show(SessionInfo::current->GetGoals(), *SessionInfo::current);
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(panel->counters.empty());
    EXPECT_EQ(world->field().topInset, insetBefore);
}

} // namespace
