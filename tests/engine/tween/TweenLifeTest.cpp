/*
 * Exercises the ends of a tween's life: its target, linked owner or engine goes away, its pool
 * slot is reused, or a callback kills, restarts or throws. Tests make tweens through a manager,
 * step the engine by frames of 1/60 s and then compare handles, counters and transforms, so a 0.5
 * s tween is expected to end on frame 30. An object destroyed between frames lasts until the end
 * of the next frame, and its tweens still step in that frame. The death of a target or owner is
 * silent, whereas an explicit Kill runs OnKill.
 */
#include "TweenFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "support/LogCapture.h"

#include <stdexcept>

using namespace engine;
using tween_test::Swatch;
using tween_test::TweenTest;

namespace {

class TweenLife : public TweenTest {};

// Counts what a tween tells; any call after its target died is a fault.
struct Calls {
    int updates = 0, completes = 0, kills = 0;
    // The callbacks capture this object's address, so it must stay in place for as long as the
    // tween can still call back.
    TweenHandle& Watch(TweenHandle& h) {
        return h.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] {
            ++kills;
        });
    }
};

TEST_F(TweenLife, ATweenWhoseTargetIsDestroyedStopsAndNoneOfItsCallbacksRun) {
    GameObject& o = Object();
    Calls calls;
    TweenHandle h = tweens.Move(o.transform(), {5, 5, 0}, 1.0f);
    calls.Watch(h);
    auto& killer = MakeProbe();
    // Update comes before the tweens within a frame, so Destroy is called ahead of the tween's
    // tenth step. If destruction took effect at once, updates would stop at 9.
    killer.onUpdate = [&] {
        if (Frame() == 10) engine.world().Destroy(o);
    };
    Frames(10); // destruction is deferred: the tween still moves its object on frame 10
    EXPECT_EQ(calls.updates, 10);
    EXPECT_FALSE(h.IsActive()); // the object is gone at the end of the frame
    Frames(60);                 // with the object freed, any touch of it would be a use after free
    EXPECT_EQ(calls.updates, 10);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(calls.kills, 0);
    // On a live tween both calls would run OnComplete. Here the handle has outlived its tween, so
    // they must do nothing.
    h.Kill(true);
    h.Complete();
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenLife, ADelayedCallBoundToADestroyedOwnerNeverRuns) {
    auto& owner = MakeProbe("counter");
    int called = 0;
    // A delayed call has no target of its own; SetLink ties it to the owner's life. It is due on
    // frame 30, well after the owner goes on frame 11.
    tweens.DelayedCall(0.5f, [&] { ++called; }).SetLink(owner);
    // The control: same delay but no link, so it must still run.
    TweenHandle unbound = tweens.DelayedCall(0.5f, [&] { ++called; });
    Frames(10);
    engine.world().Destroy(owner);
    Frames(50);
    EXPECT_EQ(called, 1); // only the unbound one
    EXPECT_FALSE(unbound.IsActive());
}

TEST_F(TweenLife, AFadeDiesWithItsComponentAloneAndItsObjectLivesOn) {
    GameObject& o = Object();
    Swatch& swatch = o.AddComponent<Swatch>();
    Calls calls;
    TweenHandle fade = tweens.Fade(swatch, 0, 1.0f);
    calls.Watch(fade);
    // This tween sits on the same object but targets the transform, so losing the swatch must not
    // stop it. Its 30 frames fit into the 45 that are run.
    TweenHandle move = tweens.LocalMoveX(o.transform(), 1, 0.5f);
    Frames(5);
    engine.world().Destroy(swatch); // gone at the end of frame 6
    Frames(40);
    EXPECT_EQ(calls.updates, 6);
    // Losing the target is not a kill: OnKill stays quiet, so cleanup code placed there does not
    // run in this case.
    EXPECT_EQ(calls.kills, 0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(o.transform().localPosition().x, 1);
}

// A screen fades its canvas group out and then destroys the object the fade runs on.
TEST_F(TweenLife, AFadeThatDestroysItsOwnObjectOnCompleteEndsCleanly) {
    GameObject& screen = Object("loading");
    auto& group = screen.AddComponent<ui::CanvasGroup>();
    // A Ref turns false once its object is gone, which lets the test ask about the screen without
    // touching freed memory.
    Ref<GameObject> alive = screen.Self();
    std::vector<float> alphas;
    // OnComplete destroys the object that holds the fade's target while the fade is still being
    // stepped. This works because the destruction waits for the end of the frame.
    tweens.Fade(group, 0, 0.3f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { alphas.push_back(group.alpha()); })
        .OnComplete([&] { engine.world().Destroy(screen); });
    Frames(17);
    // 0.3 s is 18 frames, so after 17 of them a linear fade from 1 has 1/18 left.
    EXPECT_NEAR(group.alpha(), 1.0f / 18, 1e-4f);
    Frames(1);
    EXPECT_FALSE(alive);
    // From here on group and screen refer to a destroyed object, so the final alpha is taken from
    // the recorded list. Extra entries would mean that the fade ran on.
    Frames(10);
    ASSERT_EQ(alphas.size(), 18u);
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(TweenLife, ASequenceGoesOnWithoutAChildWhoseTargetDied) {
    GameObject& mover = Object("mover");
    GameObject& doomed = Object("doomed");
    Calls calls;
    // At 1.0 s this child is longer than the 0.5 s move it is joined to, so it sets the length of
    // the sequence.
    TweenHandle doomedMove = tweens.LocalMoveX(doomed.transform(), 1, 1.0f);
    calls.Watch(doomedMove);
    tweens.Sequence()
        .Append(tweens.LocalMoveX(mover.transform(), 1, 0.5f))
        .Join(doomedMove)
        .AppendCallback(Note("after"))
        .OnComplete(Note("done"));
    Frames(10);
    engine.world().Destroy(doomed); // gone at the end of frame 11
    Frames(60);
    EXPECT_EQ(calls.updates, 11);
    EXPECT_EQ(calls.completes + calls.kills, 0);
    EXPECT_EQ(mover.transform().localPosition().x, 1);
    // The dead child's slot keeps its length: the callback waits for 1.0 s, frame 60. Had the time
    // line shrunk to the mover's 0.5 s, it would run on frame 30.
    const std::vector<std::pair<std::string, int64_t>> expected = {{"after", 60}, {"done", 60}};
    EXPECT_EQ(trace, expected);
}

TEST_F(TweenLife, ASequenceLinkedToADeadOwnerDropsEverythingSilently) {
    GameObject& o = Object();
    auto& owner = MakeProbe("popup");
    int killed = 0;
    // The child's own target stays alive; the link on the sequence alone must bring the child down
    // with it. Both count into killed, so one stray OnKill from either shows.
    tweens.Sequence()
        .Append(tweens.LocalMoveX(o.transform(), 1, 0.5f).OnKill([&] { ++killed; }))
        .AppendCallback(Note("never"))
        .SetLink(owner)
        .OnKill([&] { ++killed; });
    Frames(10);
    engine.world().Destroy(owner);
    Frames(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(killed, 0);
    // The move would have reached 1 on frame 30. A smaller value shows that it stopped when the
    // owner went, without being completed.
    EXPECT_LT(o.transform().localPosition().x, 1);
}

TEST_F(TweenLife, KillByTargetEndsEveryTweenOfThatObjectOnly) {
    GameObject& a = Object("a");
    GameObject& b = Object("b");
    int completed = 0;
    tweens.LocalMoveX(a.transform(), 1, 1.0f).OnComplete([&] { ++completed; });
    tweens.Scale(a.transform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    // A link counts as belonging to the object too, so this call is found by the same Kill as the
    // two tweens on its transform.
    tweens.DelayedCall(1.0f, [&] { ++completed; }).SetLink(a);
    TweenHandle other = tweens.LocalMoveX(b.transform(), 1, 1.0f);
    Frames(5);
    EXPECT_TRUE(tweens.IsTweening(a.LifeOf()));
    // The result is the number of tweens ended: two on the transform and one linked call. Passing
    // true completes them first, which is why the scale jumps to 2 after five frames of sixty.
    EXPECT_EQ(tweens.Kill(a.LifeOf(), true), 3);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(a.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(tweens.IsTweening(a.LifeOf()));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenLife, HandlesOutliveTheirEngineSafely) {
    TweenHandle h;
    {
        // A second engine, apart from the fixture's, so that it can be torn down in mid-tween
        // while the handle stays in scope.
        Engine other{EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
        GameObject& o = other.world().CreateObject("o");
        h = Tweens::Of(other).LocalMoveX(o.transform(), 1, 1.0f).OnKill([] {
            FAIL() << "killed after its engine";
        });
        other.StepFixed();
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // The manager behind the handle no longer exists, so the handle has to notice that by itself
    // and ignore both calls.
    h.Kill(true);
    h.Restart();
}

TEST_F(TweenLife, AReusedSlotIsNotReachedThroughTheOldHandle) {
    GameObject& o = Object();
    TweenHandle old = tweens.LocalMoveX(o.transform(), 1, 0.1f);
    // 0.1 s is 6 frames; the tween finishes on the last of them and gives its slot back.
    Frames(6);
    EXPECT_FALSE(old.IsActive());
    TweenHandle fresh = tweens.LocalMoveY(o.transform(), 1, 1.0f);
    EXPECT_EQ(fresh.id().index, old.id().index); // the pool handed the slot out again
    // Both handles carry the same index, so the old one must be told apart by more than that.
    // Otherwise these calls would kill or pause the new tween.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenLife, CallbacksMayKillCreateAndRestartTweensWhileTweensRun) {
    GameObject& o = Object();
    int selfUpdates = 0, victimUpdates = 0, chainedDone = 0;
    // Declared before the assignment so that the callback can capture it by reference; it is
    // filled in by the time the first frame runs.
    TweenHandle self;
    self = tweens.LocalMoveX(o.transform(), 1, 1.0f).OnUpdate([&] {
        if (++selfUpdates == 5) self.Kill();
    });
    TweenHandle victim;
    // Made before the victim so that it comes first in the pass. The delay of 0.05 s ends on frame
    // 3, leaving the victim its updates of frames 1 and 2.
    tweens.DelayedCall(0.05f, [&] {
        victim.Kill();
        // Made during the pass: it starts with the next one.
        tweens.Scale(o.transform(), 2.0f, 0.1f).OnComplete([&] { ++chainedDone; });
    });
    victim = tweens.LocalMoveY(o.transform(), 1, 1.0f).OnUpdate([&] { ++victimUpdates; });
    Frames(30);
    EXPECT_EQ(selfUpdates, 5);
    EXPECT_EQ(victimUpdates, 2); // killed on frame 3, before its turn in that pass
    // Made on frame 3 and first stepped on frame 4, the 6-frame scale ends on frame 9.
    EXPECT_EQ(chainedDone, 1);
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenLife, OnCompleteMayRestartItsOwnTween) {
    GameObject& o = Object();
    int rounds = 0;
    TweenHandle h;
    // Without SetAutoKill(false) the tween would be released on completion and there would be
    // nothing to restart. The callback restarts it at rounds 1 and 2 and lets it rest at 3.
    h = tweens.LocalMoveX(o.transform(), 1, 0.25f).SetAutoKill(false).OnComplete([&] {
        if (++rounds < 3) h.Restart();
    });
    Frames(100);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenLife, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    testing_support::LogCapture log;
    GameObject& o = Object();
    int completed = 0;
    // The callback throws on each update, yet the tween must still reach its end and run
    // OnComplete.
    tweens.LocalMoveX(o.transform(), 1, 0.25f)
        .OnUpdate([] { throw std::runtime_error("label gone"); })
        .OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains("label gone", LogLevel::Error));
}

TEST_F(TweenLife, AThrowingSetterEndsItsTweenOnly) {
    testing_support::LogCapture log;
    int sets = 0;
    float other = 0;
    // Unlike a throwing OnUpdate, a throwing setter ends the tween, since its value can no longer
    // be delivered: two calls pass, the third throws and no fourth follows.
    TweenHandle bad = tweens.FromTo<float>(
        [&](float) {
            if (++sets == 3) throw std::runtime_error("no such widget");
        },
        0, 1, 1.0f);
    // Made after the failing tween, this one shows that the exception does not cut the rest of the
    // pass short.
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(sets, 3);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(log.Contains("no such widget", LogLevel::Error));
}

TEST(TweenCapacity, PoolsGrowPastTheSetUpAndEveryTweenStillRuns) {
    testing_support::LogCapture log;
    Engine e{EngineConfig{1, TESSAL_RESOURCE_DIR, {}}};
    TweenManager& tweens = Tweens::Of(e);
    // Set below what the test needs, 750 tweens and 150 sequences, so that both pools have to grow
    // while tweens are live.
    tweens.SetCapacity(300, 100);
    EXPECT_EQ(tweens.Capacity().tweens, 300u);
    EXPECT_EQ(tweens.Capacity().sequences, 100u);

    std::vector<GameObject*> objects;
    std::vector<TweenHandle> handles;
    int completed = 0;
    for (int i = 0; i < 450; ++i) {
        GameObject& o = e.world().CreateObject("chip");
        objects.push_back(&o);
        handles.push_back(
            tweens.LocalMoveX(o.transform(), static_cast<float>(i), 1.0f).OnComplete([&] { ++completed; }));
    }
    EXPECT_TRUE(handles.front().IsActive()); // growing the pool leaves earlier tweens where they are
    for (int i = 0; i < 150; ++i) {
        Transform& t = objects[i]->transform();
        // These children use y and scale, which the x moves on the same transforms leave alone, so
        // both sets of end values can be checked.
        tweens.Sequence()
            .Append(tweens.LocalMoveY(t, 1, 0.5f))
            .Append(tweens.Scale(t, 3.0f, 0.5f))
            .OnComplete([&] { ++completed; });
    }
    EXPECT_GE(tweens.Capacity().tweens, 750u);
    EXPECT_GE(tweens.Capacity().sequences, 150u);
    // Children of a sequence are not counted: 450 moves plus 150 sequences give 600, although 750
    // tween slots are taken.
    EXPECT_EQ(tweens.ActiveCount(), 600u);
    EXPECT_TRUE(log.Contains("the pools grow", LogLevel::Info));

    // The moves last 1.0 s and so do the sequences, at 0.5 + 0.5 s, so one second ends them
    // together.
    e.RunFor(1.0);
    EXPECT_EQ(completed, 600);
    for (int i = 0; i < 450; ++i)
        ASSERT_EQ(objects[i]->transform().localPosition().x, static_cast<float>(i));
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(objects[i]->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // Finished tweens go back to the pools: a second wave needs no more room.
    const TweenCapacity grown = tweens.Capacity();
    for (int i = 0; i < 450; ++i)
        tweens.LocalMoveX(objects[i]->transform(), 0, 0.1f);
    EXPECT_EQ(tweens.Capacity().tweens, grown.tweens);
}

} // namespace
