/*
 * Covers the life of game objects and what hangs on it: handles, component callbacks, the parent
 * and child tree, scene loads, signals and the clock. Most tests change the world, run whole
 * frames through the fixture and then read a probe's counters. The frame matters because
 * destruction is deferred to its end: until then, handles still read as alive. Signals are raised
 * directly and need a frame only where an owner has to die first.
 */
#include "engine/Signal.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <stdexcept>

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

class Objects : public EngineTest {};

TEST_F(Objects, HandlesReadEmptyOnlyAfterTheFrameEnds) {
    Probe& p = MakeProbe();
    Ref<GameObject> obj = p.gameObject().Self();
    Ref<Probe> comp = p.Self<Probe>();
    engine.world().Destroy(p.gameObject());
    EXPECT_TRUE(obj); // deferred: still there for the rest of the frame
    EXPECT_TRUE(comp);
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(Objects, LifeCycleOrderAwakeEnableStartUpdateDestroy) {
    Probe& p = MakeProbe();
    EXPECT_EQ(p.awakeCount, 1);
    EXPECT_EQ(p.enableCount, 1);
    // Awake and Enable have already run by the time the probe is handed over, while Start waits
    // for the first frame.
    EXPECT_EQ(p.startCount, 0);
    Frames(2);
    EXPECT_EQ(p.startCount, 1);
    EXPECT_EQ(p.updateCount, 2);
    Ref<Probe> ref = p.Self<Probe>();
    int destroyed = 0, disabled = 0;
    // The counters are copied inside the callback because the probe is gone once the frame is
    // over. They show that Disable ran before it, and that the handle can still be followed during
    // destruction.
    p.onDestroy = [&] {
        destroyed = ref->destroyCount;
        disabled = ref->disableCount;
    };
    engine.world().Destroy(p.gameObject());
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(disabled, 1);
}

TEST_F(Objects, InactiveObjectsAwakeWhenFirstActivated) {
    GameObject& o = engine.world().CreateObject("dormant");
    // The object is switched off before the component is added, otherwise Awake would run at once.
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>();
    Frames(2);
    EXPECT_EQ(p.awakeCount, 0);
    EXPECT_EQ(p.updateCount, 0);
    o.SetActive(true);
    EXPECT_EQ(p.awakeCount, 1);
    Frames(1);
    EXPECT_EQ(p.startCount, 1);
    EXPECT_EQ(p.updateCount, 1);
}

TEST_F(Objects, ChildrenFollowTheParentsActiveFlagAndDieWithIt) {
    GameObject& parent = engine.world().CreateObject("parent");
    GameObject& child = engine.world().CreateObject("child", &parent.transform());
    Probe& p = child.AddComponent<Probe>();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(p.disableCount, 1);
    parent.SetActive(true);
    // The first enable came when the probe was added to an active object, the second from
    // switching the parent back on.
    EXPECT_EQ(p.enableCount, 2);
    Ref<GameObject> c = child.Self();
    engine.world().Destroy(parent);
    Frames(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(Objects, WorldPositionComposesParentTranslationRotationAndScale) {
    GameObject& parent = engine.world().CreateObject("parent");
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = engine.world().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's point goes through scale, rotation, then translation: (1, 0, 0) becomes (2, 0,
    // 0), a quarter turn makes it (0, 2, 0), and adding (1, 2, 0) gives (1, 4, 0).
    Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    Vec3 back = parent.transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // Reparenting keeps the world position by default.
    GameObject& other = engine.world().CreateObject("other");
    child.transform().SetParent(&other.transform());
    EXPECT_NEAR(child.transform().position().y, 4, 1e-5);
}

TEST_F(Objects, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    testing_support::LogCapture log;
    Probe& bad = MakeProbe("Bad");
    // This throws in each of the three frames, and the other probe must still count all three.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    Probe& good = MakeProbe("Good");
    Frames(3);
    EXPECT_EQ(good.updateCount, 3);
    EXPECT_TRUE(log.Contains("Update of Bad.Probe failed: boom", LogLevel::Error));
}

TEST_F(Objects, SceneLoadKeepsOnlySurvivingObjects) {
    int built = 0;
    engine.scenes().Register("Game", [&](Engine& e) {
        ++built;
        e.world().CreateObject("scene object");
    });
    GameObject& keeper = engine.world().CreateObject("root");
    engine.world().DontDestroyOnLoad(keeper);
    // This object is not marked to survive, so its handle must read empty after the load.
    Ref<GameObject> doomed = engine.world().CreateObject("loading screen").Self();
    ASSERT_TRUE(engine.scenes().LoadScene("Game"));
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(doomed);
    EXPECT_NE(engine.world().Find("root"), nullptr);
    EXPECT_NE(engine.world().Find("scene object"), nullptr);
    auto op = engine.scenes().LoadSceneAsync("Game");
    Frames(1);
    // The asynchronous load is unfinished after one frame and done after the second, whereas the
    // plain load above was complete after one.
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, 2);
    // A name that was never registered is refused through the return value.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
}

TEST_F(Objects, SignalListenersBoundToAnObjectAreDroppedWhenItDies) {
    Signal<int> hook;
    int heard = 0;
    Probe& p = MakeProbe();
    hook.AddListener(p.LifeOf(), [&](int v) { heard += v; });
    hook.Invoke(1);
    engine.world().Destroy(p.gameObject());
    Frames(1);
    // If the dead owner's listener were still called, the sum would be 11.
    hook.Invoke(10);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(hook.Count(), 0u);
}

TEST_F(Objects, SignalListenerRemovedDuringARaiseIsNotCalledLater) {
    Signal<> hook;
    std::vector<int> calls;
    // The first listener captures this variable by reference, because the id it must remove is
    // known only after the second listener has been added.
    Signal<>::Id second = 0;
    hook.AddListener([&] {
        calls.push_back(1);
        hook.RemoveListener(second);
        hook.AddListener([&] { calls.push_back(3); });
    });
    second = hook.AddListener([&] { calls.push_back(2); });
    // Listener 1 removes listener 2 before its turn and adds a new one, which is not called in the
    // raise that added it. The second raise therefore runs 1 and then 3; the further listener
    // added there would be heard only in a third.
    hook.Invoke();
    EXPECT_EQ(calls, std::vector<int>{1});
    hook.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(Objects, FrameDeltaIsClampedAfterAStall) {
    // Only the delta is cut to the maximum. The real time since startup takes in the full five
    // seconds.
    engine.Step(5.0);
    EXPECT_DOUBLE_EQ(engine.time().deltaTime, Time::kMaximumDelta);
    EXPECT_DOUBLE_EQ(engine.time().realtimeSinceStartup, 5.0);
}

// Ten minutes of fixed frames take a moment of the wall clock, and the wall clock says so.
TEST_F(Objects, TheWallClockIgnoresTheFrames) {
    const double before = engine.WallSecondsSinceStart();
    // 36000 steps of 1/60 s make 600 seconds of engine time.
    for (int i = 0; i < 60 * 600; ++i)
        engine.StepFixed();
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 600.0, 1e-6);
    EXPECT_GE(engine.WallSecondsSinceStart(), before);
    EXPECT_LT(engine.WallSecondsSinceStart(), 60.0);
}
