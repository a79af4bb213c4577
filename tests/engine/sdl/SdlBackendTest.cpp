/*
 * Drives the SDL window back end with made-up events and checks what the engine and its input
 * service make of them. The helpers put an event on SDL's queue, and it takes effect in the next
 * engine.StepFixed(), so each check follows a step. A second suite opens the back end with its
 * default options on drivers that show nothing and expects a refusal.
 */
#include "engine/sdl/SdlBackend.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// The window back end on SDL's dummy video driver: a real window object, no display.
class SdlBackendTest : public ::testing::Test {
protected:
    // Declared before the others because input is initialised from it and the back end is built on
    // it.
    Engine engine{EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};
    std::unique_ptr<SdlBackend> backend;
    Input& input = engine.Service<Input>();

    void SetUp() override {
        // SDL picks its driver when video starts, so this must come before the back end is made.
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        backend = std::make_unique<SdlBackend>(
            engine, WindowOptions{.title = "test", .height = 640, .vsync = false, .needsDisplay = false});
    }
    // The back end goes first, while its engine still exists.
    void TearDown() override { backend.reset(); }

    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // SDL copies the event into its queue, so a local one is enough.
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
};

struct PauseCounter : Behaviour {
    int pauses = 0, resumes = 0;
    // The condition picks which of the two counters is incremented.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

} // namespace

TEST_F(SdlBackendTest, LosingFocusOrMinimisingPausesTheGame) {
    auto& counter = engine.world().CreateObject("counter").AddComponent<PauseCounter>();
    engine.StepFixed();
    double before = engine.time().time;
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.StepFixed();
    EXPECT_TRUE(engine.paused());
    EXPECT_EQ(engine.time().time, before); // game time stands still
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.StepFixed();
    EXPECT_FALSE(engine.paused());
    Window(SDL_WINDOWEVENT_MINIMIZED);
    engine.StepFixed();
    EXPECT_TRUE(engine.paused());
    Window(SDL_WINDOWEVENT_RESTORED);
    engine.StepFixed();
    EXPECT_FALSE(engine.paused());
    // Two causes, lost focus and minimising, give one call each way apiece.
    EXPECT_EQ(counter.pauses, 2);
    EXPECT_EQ(counter.resumes, 2);
}

TEST_F(SdlBackendTest, MouseIsThePointerAndEscapeTheBackKey) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(Sdl(backend->renderer().device()), &w, &h);
    // The positions below count on this size: 360 x 640 is a third of the 1080 x 1920 design, so
    // pixel 180, 320 is 540, 960 in design units and 18 is 54.
    ASSERT_EQ(h, 640);
    ASSERT_EQ(w, 360);
    Mouse(SDL_MOUSEBUTTONDOWN, 180, 320);
    Key(SDLK_ESCAPE);
    engine.StepFixed();
    EXPECT_TRUE(input.pointerBegan());
    EXPECT_TRUE(input.backPressed());
    EXPECT_NEAR(input.pointerDesign().x, 540, 0.01);
    EXPECT_NEAR(input.pointerDesign().y, 960, 0.01);
    Mouse(SDL_MOUSEBUTTONUP, 18, 32);
    engine.StepFixed();
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_NEAR(input.pointerDesign().x, 54, 0.01);
}

TEST_F(SdlBackendTest, FullscreenTogglesWithF11AndAltEnter) {
    // Compared with the starting state rather than a fixed one, so the test holds whichever way
    // the window opens.
    bool start = backend->fullscreen();
    Key(SDLK_F11);
    engine.StepFixed();
    EXPECT_NE(backend->fullscreen(), start);
    Key(SDLK_RETURN, KMOD_LALT);
    engine.StepFixed();
    EXPECT_EQ(backend->fullscreen(), start);
    Key(SDLK_RETURN); // Enter alone does nothing
    engine.StepFixed();
    EXPECT_EQ(backend->fullscreen(), start);
}

TEST_F(SdlBackendTest, ClosingTheWindowAsksToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine.StepFixed();
    EXPECT_TRUE(engine.quitRequested());
}

// A window on a driver that shows nothing would run unseen for ever: the game refuses it and says
// how to run without a display.
class InvisibleDriver : public ::testing::TestWithParam<const char*> {};

TEST_P(InvisibleDriver, IsRefusedWithTheHintToRunHeadless) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // A copy, because the setenv below may invalidate the pointer from getenv. That pointer then
    // serves only to tell whether the variable was set.
    const std::string restore = before ? before : "";
    setenv("SDL_VIDEODRIVER", GetParam(), 1);
    Engine engine{EngineConfig{3, TESSAL_RESOURCE_DIR, {}}};
    try {
        SdlBackend backend(engine);
        // Reached only when the constructor did not throw.
        ADD_FAILURE() << "a window was opened on the " << GetParam() << " driver";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
    }
    // No destructor runs for an object whose constructor threw, so the constructor has to shut
    // down what it started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video subsystem is left as it was";
    // A variable that was unset is removed again, not left behind as an empty one.
    if (before)
        setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

INSTANTIATE_TEST_SUITE_P(Drivers, InvisibleDriver, ::testing::Values("offscreen", "dummy"),
                         [](const auto& info) { return std::string(info.param); });
