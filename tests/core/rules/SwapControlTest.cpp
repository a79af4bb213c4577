// The player's drag as the rule reads it: the threshold, the four 45-degree sectors, presses that
// begin over the UI or off the field, rapid drags and drags off the field.

#include "SwapRuleTestKit.h"

#include "core/content/IChip.h"
#include "core/session/ControlAssistant.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"

#include "support/ParamName.h"
#include "support/WindowShapes.h"

#include <cmath>
#include <string>

using namespace swap_rule_test;

namespace {

class SwapControl : public SwapRuleTest {
protected:
    // The rule's input for one frame, then the frame.
    void Input(bool began, bool press, bool overUI, engine::Vec2 point) {
        Rule().Control(began, press, overUI, point);
        world->Frames(1);
    }
    // Press at the centre of (x, y), then move by `offset`, then let go.
    void Drag(int x, int y, engine::Vec2 offset, bool overUI = false) {
        const engine::Vec2 at = PointOf(x, y);
        Input(true, true, overUI, at);
        Input(false, true, false, at + offset);
        Input(false, false, false, {});
    }
    static engine::Vec2 Polar(float degrees, float length) {
        const float r = degrees * engine::kDegToRad;
        return {std::cos(r) * length, std::sin(r) * length};
    }
    int Swaps() { return Rule().totals.moves + Rule().totals.failedSwaps; }
};

TEST_F(SwapControl, ADragShorterThanHalfASlotDoesNothingALongerOneSwaps) {
    TestWorld& w = Start(kOneMove);
    const engine::Vec2 at = PointOf(2, 1);
    Input(true, true, false, at);
    Input(false, true, false, at + engine::Vec2{0.34f, 0});
    EXPECT_FALSE(Rule().swaping);
    EXPECT_TRUE(Rule().pressedSlot);
    // The same touch, further: now it is a drag.
    Rule().Control(false, true, false, at + engine::Vec2{0.36f, 0});
    EXPECT_TRUE(Rule().swaping);
    EXPECT_FALSE(Rule().pressedSlot);
    FinishSwap();
    EXPECT_EQ(Rule().totals.moves, 1);
    (void)w;
}

struct Sector {
    float degrees;
    int2 neighbour; // seen from (2,1)
};

class SwapSectors : public SwapControl, public ::testing::WithParamInterface<Sector> {};

TEST_P(SwapSectors, ADragSwapsWithTheNeighbourWithin45Degrees) {
    TestWorld& w = Start(kOneMove);
    const Sector& s = GetParam();
    const engine::Ref<IChip> moved = w.At(2, 1).chip();
    const engine::Vec3 from = w.At(2, 1).transform().position();
    const engine::Vec3 to = w.At(s.neighbour.x, s.neighbour.y).transform().position();
    Drag(2, 1, Polar(s.degrees, 0.5f));
    ASSERT_TRUE(Rule().swaping);
    w.Frames(4);
    // On its way to that neighbour: closer to it than where it started.
    const engine::Vec3 now = moved->transform().position();
    EXPECT_LT((now - to).Length(), (from - to).Length() - 0.05f);
    FinishSwap();
    EXPECT_EQ(Swaps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sectors, SwapSectors,
                         ::testing::Values(Sector{0, {3, 1}}, Sector{30, {3, 1}}, Sector{-44, {3, 1}},
                                           Sector{60, {2, 2}}, Sector{90, {2, 2}}, Sector{180, {1, 1}},
                                           Sector{225.5f, {2, 0}}, Sector{270, {2, 0}},
                                           // Exactly between two sides: the first side in order wins,
                                           // the second call is refused as a swap is running.
                                           Sector{45, {3, 1}}, Sector{135, {2, 2}}),
                         [](const auto& info) {
                             const int d = static_cast<int>(info.param.degrees * 10);
                             return (d < 0 ? "minus" + std::to_string(-d) : std::to_string(d)) + "tenths";
                         });

TEST_F(SwapControl, NothingHappensForADragFromAnEmptySlotOrOffTheField) {
    TestWorld& w = Start({"B_GBY", //
                          "GBYGB", //
                          "RRGRY", //
                          "YGBYG"});
    const std::vector<std::string> before = w.Board();
    Drag(1, 3, {0.5f, 0});  // an empty slot
    Drag(4, 1, {0.5f, 0});  // off the right edge
    Drag(0, 0, {0, -0.5f}); // off the bottom
    // A press beside the field, dragged onto it.
    const engine::Vec2 outside = PointOf(0, 1) - engine::Vec2{1.5f, 0};
    Input(true, true, false, outside);
    Input(false, true, false, PointOf(0, 1));
    Input(false, false, false, {});
    w.Frames(20);
    EXPECT_EQ(Swaps(), 0);
    EXPECT_EQ(w.Board(), before);
}

TEST_F(SwapControl, APressThatBeginsOverTheUIDragsNothingEvenAfterATapOnASlot) {
    TestWorld& w = Start(kOneMove);
    const std::vector<std::string> before = w.Board();
    // A tap on the slot of the move, without a drag: the slot stays pressed.
    Input(true, true, false, PointOf(2, 1));
    Input(false, false, false, {});
    ASSERT_TRUE(Rule().pressedSlot);
    // Then a press on a button that slides onto the field.
    Input(true, true, true, PointOf(2, 1));
    Input(false, true, false, PointOf(2, 1) + engine::Vec2{0.6f, 0});
    Input(false, false, false, {});
    // And a press beside the field after another tap.
    Input(true, true, false, PointOf(2, 1));
    Input(false, false, false, {});
    Input(true, true, false, PointOf(2, 1) - engine::Vec2{3, 0});
    Input(false, true, false, PointOf(2, 1) + engine::Vec2{0.6f, 0});
    Input(false, false, false, {});
    w.Frames(20);
    EXPECT_EQ(Swaps(), 0);
    EXPECT_EQ(w.Board(), before);
    // A drag that stays over the UI does nothing either.
    Input(true, true, false, PointOf(2, 1));
    Input(false, true, true, PointOf(2, 1) + engine::Vec2{0.6f, 0});
    EXPECT_FALSE(Rule().swaping);
}

TEST_F(SwapControl, RapidDragsStartOneSwapAtATimeAndEveryChipEndsInASlot) {
    TestWorld& w = Start(kOneMove);
    // Drags on every frame, in all directions, while the first swap runs.
    for (int i = 0; i < 40; ++i) {
        const int x = i % 5, y = (i / 5) % 4;
        Rule().Control(true, true, false, PointOf(x, y));
        Rule().Control(false, true, false, PointOf(x, y) + Polar(static_cast<float>(i * 37 % 360), 0.6f));
        w.Frames(1);
    }
    ASSERT_TRUE(w.Settle());
    // A swap takes twelve frames and a kept one a whole turn: forty frames hold a few at most.
    EXPECT_GE(Swaps(), 1);
    EXPECT_LE(Swaps(), 4);
    // Every chip sits in its own slot, at its centre.
    for (const auto& [p, slot] : Slot::all) {
        if (!slot->chip()) continue;
        EXPECT_EQ(slot->chip()->slot.get(), slot.get());
        EXPECT_LT((slot->chip()->transform().position() - slot->transform().position()).Length(), 1e-3f)
            << p.ToString();
    }
}

// The whole pointer path of the game, which the bot and the tests above bypass: the headless back
// end's scripted press, move and release reach the input, the control assistant hands them to the
// rule through the camera, and the slot under the press swaps with its neighbour; at every window
// shape, where the design area is fitted into the window with bands beside or above it.
class PointerDrag : public SwapControl, public ::testing::WithParamInterface<testing_support::Shape> {
protected:
    TestWorld& StartWithPointer() {
        TestWorld::Options o;
        o.screen = engine::HeadlessOptions{GetParam().width, GetParam().height};
        o.control = true;
        TestWorld& w = Start(kOneMove, o);
        // The rule hears the pointer a moment after play began.
        w.Frames(static_cast<int>(ControlAssistant::kControlDelay * 60) + 2);
        return w;
    }
    engine::Vec2 DesignOf(int x, int y) {
        auto cameras = world->engine().world().FindObjectsOfType<engine::Camera>();
        return cameras.at(0)->view().WorldToDesign(world->At(x, y).transform().position());
    }
    // Press at the centre of `from`, move in three steps to `to`, let go.
    void DragThroughTheBackEnd(int2 from, engine::Vec2 to) {
        engine::HeadlessBackend& pointer = world->backend();
        const engine::Vec2 start = DesignOf(from.x, from.y);
        pointer.PressAt(start);
        world->Frames(1);
        for (int step = 1; step <= 3; ++step) {
            pointer.MoveTo(start + (to - start) * (static_cast<float>(step) / 3));
            world->Frames(1);
        }
        pointer.Release();
        world->Frames(1);
    }
};

TEST_P(PointerDrag, ADragFromOneChipToItsNeighbourSwapsThemAndTheMatchGoes) {
    TestWorld& w = StartWithPointer();
    const engine::Ref<IChip> green = w.At(2, 1).chip();
    const engine::Ref<IChip> red = w.At(3, 1).chip();
    ASSERT_TRUE(green && red);
    DragThroughTheBackEnd({2, 1}, DesignOf(3, 1));
    EXPECT_TRUE(Rule().swaping || Rule().totals.moves == 1) << "the drag started a swap";
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Rule().totals.moves, 1);
    EXPECT_EQ(Rule().totals.failedSwaps, 0);
    ASSERT_TRUE(green) << "the green chip is in no match";
    ASSERT_TRUE(green->slot);
    EXPECT_EQ(green->slot->position, int2(3, 1)) << w.BoardText();
    EXPECT_FALSE(red) << "the red chip went with its line";
    EXPECT_GT(w.session().score, 0);
}

TEST_P(PointerDrag, ATapOrADragThatMatchesNothingLeavesTheBoardAsItWas) {
    TestWorld& w = StartWithPointer();
    const std::vector<std::string> before = w.Board();
    // A tap: pressed and let go on the same spot.
    DragThroughTheBackEnd({2, 1}, DesignOf(2, 1));
    EXPECT_FALSE(Rule().swaping);
    // A drag up from (2, 1) makes no line: the chips swap and swing back.
    DragThroughTheBackEnd({2, 1}, DesignOf(2, 2));
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Rule().totals.moves, 0);
    EXPECT_EQ(Rule().totals.failedSwaps, 1);
    EXPECT_EQ(w.Board(), before);
}

INSTANTIATE_TEST_SUITE_P(Windows, PointerDrag, ::testing::ValuesIn(testing_support::kWindowShapes),
                         testing_support::ByName{});

} // namespace
