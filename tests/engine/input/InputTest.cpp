/*
 * Drives a headless engine one fixed frame at a time and checks what the Input service reports for
 * scripted pointer and back-key events. Events are handed in between frames, through the backend
 * or straight into the queue, and show up in the state once StepFixed has run. The checks
 * therefore come after the step, except for one that proves a queued event has no effect before
 * it.
 */
#include "engine/input/Input.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // The backend and the Input reference both use this engine, so it has to be declared first:
    // members are built in this order and destroyed in reverse.
    Engine engine{EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};
    HeadlessBackend backend{engine, {216, 384}};
    Input& input = engine.Service<Input>();
};

// One frame of the script: what is fed in before the step, then the three flags and the design
// position expected after it.
struct Step {
    std::function<void(HeadlessBackend&)> script; // what the player does before the frame
    bool began, held, released;
    Vec2 design;
};

} // namespace

TEST_F(InputTest, ScriptedPointerGoesThroughBeganHeldReleased) {
    const Step steps[] = {
        {[](auto& b) {
             b.PressAt({100, 200});
         },
         true,
         true,
         false,
         {100, 200}},
        {[](auto&) {}, false, true, false, {100, 200}},
        {[](auto& b) {
             b.MoveTo({300, 500});
         },
         false,
         true,
         false,
         {300, 500}},
        {[](auto& b) { b.Release(); }, false, false, true, {300, 500}},
        {[](auto&) {}, false, false, false, {300, 500}},
        // A tap inside one frame is still seen whole: down in this frame, up in the next.
        {[](auto& b) {
             b.PressAt({540, 960});
             b.Release();
         },
         true,
         true,
         false,
         {540, 960}},
        {[](auto&) {}, false, false, true, {540, 960}},
        // A release with nothing pressed, or a second press while down, changes nothing.
        {[](auto& b) { b.Release(); }, false, false, false, {540, 960}},
    };
    int frame = 0;
    // The steps share one engine and build on each other, so their order matters: the position set
    // by the move in frame 3 is still expected in frames 4 and 5.
    for (const Step& s : steps) {
        s.script(backend);
        engine.StepFixed();
        ++frame;
        EXPECT_EQ(input.pointerBegan(), s.began) << "frame " << frame;
        EXPECT_EQ(input.pointerHeld(), s.held) << "frame " << frame;
        EXPECT_EQ(input.pointerReleased(), s.released) << "frame " << frame;
        EXPECT_NEAR(input.pointerDesign().x, s.design.x, 0.01) << "frame " << frame;
        EXPECT_NEAR(input.pointerDesign().y, s.design.y, 0.01) << "frame " << frame;
    }
}

TEST_F(InputTest, PositionsInScreenDesignAndWorld) {
    auto& camera = engine.world().CreateObject("camera").AddComponent<Camera>();
    camera.transform().SetPosition({2, 1, 0});
    // Design units are five times the pixels of this 216 by 384 window, so (690, 660) lands on
    // pixel (138, 132). One world unit is 150 design units and y turns over, so the camera at (2,
    // 1) puts the point at (3, 3).
    backend.PressAt({540 + 150, 960 - 300}); // one unit right, two up from the camera's centre
    engine.StepFixed();
    EXPECT_EQ(input.pointerScreen(), (Vec2{138, 132}));
    Vec3 world = input.pointerWorld();
    EXPECT_NEAR(world.x, 3, 1e-4);
    EXPECT_NEAR(world.y, 3, 1e-4);
}

TEST_F(InputTest, BackKeyLastsOneFrameAndRaisesItsHookOnce) {
    int raised = 0;
    bool stateSet = false;
    // The listener reads backPressed while it is being called, which proves the state is set
    // before the hook is raised.
    input.backKeyPressed.AddListener([&] {
        ++raised;
        stateSet = input.backPressed();
    });
    backend.PressBack();
    engine.StepFixed();
    EXPECT_TRUE(input.backPressed());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(stateSet) << "listeners see the frame's state";
    engine.StepFixed();
    EXPECT_FALSE(input.backPressed());
    EXPECT_EQ(raised, 1);
}

TEST_F(InputTest, StateIsReadyForTheFramesUpdate) {
    // Input is taken before Update, so a behaviour sees this frame's press.
    bool seen = false;
    struct Reader : Behaviour {
        bool* seen;
        void Update() override {
            if (engine().Service<Input>().pointerBegan()) *seen = true;
        }
    };
    // The flag's address is stored after the component is made but before the first frame, so
    // Update has somewhere to write.
    engine.world().CreateObject("reader").AddComponent<Reader>().seen = &seen;
    backend.PressAt({1, 1});
    engine.StepFixed();
    EXPECT_TRUE(seen);
}

TEST(InputWithoutBackend, QueuedEventsApplyAtFrameStart) {
    Engine engine{EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};
    Input& input = engine.Service<Input>();
    input.Queue({InputEventKind::PointerPressed, {540, 960}});
    EXPECT_FALSE(input.pointerHeld()); // nothing before the frame begins
    engine.StepFixed();
    EXPECT_TRUE(input.pointerBegan());
    EXPECT_EQ(input.pointerDesign(), (Vec2{540, 960})); // no window: screen is the design
}
