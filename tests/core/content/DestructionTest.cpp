#include "ContentTestKit.h"

#include "support/LogCapture.h"

#include <algorithm>

using namespace content_test;

namespace {

bool Locked(const ISlotContent* c) {
    return std::any_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                       [&](const engine::Ref<ISlotContent>& l) { return l.get() == c; });
}

class Destruction : public ContentFixture {
protected:
    CollectingChipLog collecting;

    void SetUp() override {
        ContentFixture::SetUp();
        StartRegistry();
        Project::onChipCrush.AddListener([] { EventLog::Add("onChipCrush"); });
        Project::onSlotContentPrepareToDestroy.AddListener([](const engine::Ref<ISlotContent>& c) {
            EventLog::Add("PrepareToDestroy " + c->name() + (Locked(c.get()) ? " locked" : " unlocked"));
        });
        Project::onSlotContentDestroyed.AddListener([](const engine::Ref<ISlotContent>& c) {
            bool attached = c->slot && (c->slot->chip().Raw() == c.get());
            EventLog::Add("Destroyed " + c->name() + (attached ? " attached" : " detached") +
                          (Locked(c.get()) ? " locked" : " unlocked"));
        });
        Project::onSomeContentDestroyed.AddListener([] { EventLog::Add("SomeContentDestroyed"); });
    }
};

TEST_F(Destruction, RunsItsStepsInOrderFrameByFrame) {
    Slot& slot = MakeSlot({3, 4});
    auto& chip = Place<TestChip>("RedChip", slot);
    engine::Ref<TestChip> ref = chip.Self<TestChip>();
    Frames(2);
    const long f = Frame();
    ASSERT_EQ(slot.Hit(HitContext(HitReason::Matching)), 10);
    EXPECT_TRUE(chip.destroying());
    EXPECT_FALSE(Locked(&chip)); // not before the next frame
    std::vector<bool> lockedPerFrame;
    for (int i = 0; i < 5 && ref; ++i) {
        Frames(1);
        lockedPerFrame.push_back(ref && Locked(ref.get()));
    }
    auto at = [&](long frame, const std::string& what) { return fmt::format("{}:{}", frame, what); };
    EXPECT_EQ(EventLog::lines, (std::vector<std::string>{
                                   at(f, "CollectingChip (3, 4)"),
                                   at(f, "onChipCrush"),
                                   at(f, "OnStartDestroying RedChip"),
                                   at(f + 1, "PrepareToDestroy RedChip unlocked"),
                                   at(f + 2, "Destroying begins"),
                                   at(f + 4, "Destroying ends"),
                                   at(f + 4, "OnEndDestroying RedChip"),
                                   at(f + 4, "Destroyed RedChip detached unlocked"),
                                   at(f + 4, "SomeContentDestroyed"),
                               }));
    // In the lockers from the second frame until its own part ended; gone at the end of that frame.
    EXPECT_EQ(lockedPerFrame, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(slot.chip());
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    EXPECT_EQ(ILiveContent::Count<IChip>(), 0);
}

TEST_F(Destruction, AnEffectIsEmittedTintedAndPlayedThenWaitedFor) {
    Slot& slot = MakeSlot({0, 0});
    slot.transform().SetPosition({1.5f, 2.5f, 0});
    auto& chip = Place<TestChip>("BlueChip", slot);
    engine::Ref<TestChip> ref = chip.Self<TestChip>();
    const long f = Frame();
    slot.Hit(HitContext());
    Frames(1);
    auto effects = ILiveContent::GetAll<TestEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->name(), "Pop");
    EXPECT_EQ(effects[0]->original, Content::GetPrefab("Pop"));
    EXPECT_EQ(effects[0]->transform().position(), engine::Vec3(1.5f, 2.5f, 0));
    EXPECT_EQ(effects[0]->tint, ItemColor::Blue);
    EXPECT_EQ(effects[0]->plays, 1);
    Frames(8);
    ASSERT_FALSE(ref);
    auto when = [&](const std::string& what) {
        for (const std::string& l : EventLog::lines)
            if (l.ends_with(":" + what)) return std::stol(l.substr(0, l.find(':'))) - f;
        return -1L;
    };
    EXPECT_EQ(when("PrepareToDestroy BlueChip unlocked"), 1);
    EXPECT_EQ(when("OnCreateDestroyingEffect Pop"), 1);
    EXPECT_EQ(when("effect plays"), 1);
    // 0.05 s of game time (three frames of 1/60 s), then one more frame.
    EXPECT_EQ(when("Destroying begins"), 5);
    EXPECT_EQ(when("Destroyed BlueChip detached unlocked"), 6);
    // The effect is a live content of its own and stays.
    EXPECT_TRUE(effects[0]);
}

TEST_F(Destruction, APressedSlotIsReleasedWhenItsContentIsDestroyed) {
    Slot& slot = MakeSlot({0, 0});
    auto& chip = Place<TestChip>("RedChip", slot);
    slot.isPressed = true; // pressed without telling the content, as a drag in progress leaves it
    chip.Hit(HitContext());
    EXPECT_FALSE(slot.isPressed);
}

TEST_F(Destruction, HitsDuringTheDestructionScoreNothing) {
    Slot& slot = MakeSlot({0, 0});
    Place<TestChip>("RedChip", slot);
    EXPECT_EQ(slot.Hit(HitContext()), 10);
    EXPECT_EQ(slot.Hit(HitContext()), 0);
    Frames(2);
    EXPECT_EQ(slot.Hit(HitContext()), 0);
    Frames(3);
    EXPECT_EQ(std::count_if(EventLog::lines.begin(), EventLog::lines.end(),
                            [](const std::string& l) { return l.ends_with("SomeContentDestroyed"); }),
              1);
}

TEST_F(Destruction, KillingAContentMidwayReleasesTheLockers) {
    Slot& slot = MakeSlot({0, 0});
    auto& chip = Place<TestChip>("RedChip", slot);
    slot.Hit(HitContext());
    Frames(2);
    ASSERT_TRUE(Locked(&chip));
    ILiveContent::KillEverything(); // the field is removed while a chip is being destroyed
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    Frames(5);
    EXPECT_EQ(std::count_if(EventLog::lines.begin(), EventLog::lines.end(),
                            [](const std::string& l) { return l.find("Destroyed") != std::string::npos; }),
              0);
}

TEST_F(Destruction, AFailingKindOrListenerStillEndsTheDestruction) {
    struct Throwing : EventListener<CollectingChipEvent> {
        Throwing() { EventManager::AddListener<CollectingChipEvent>(this); }
        void OnEvent(CollectingChipEvent) override { throw std::runtime_error("listener broke"); }
    } throwing;
    testing_support::LogCapture log;
    Slot& slot = MakeSlot({0, 0});
    auto& chip = Place<TestChip>("CrackedChip", slot);
    engine::Ref<TestChip> ref = chip.Self<TestChip>();
    EXPECT_EQ(slot.Hit(HitContext()), 7);
    Frames(4);
    // Neither failure may leave gravity locked or the chip half destroyed.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    EXPECT_FALSE(slot.chip());
    EXPECT_TRUE(log.Contains("listener broke", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("cracked", engine::LogLevel::Error));
    EXPECT_EQ(EventLog::lines.back().substr(EventLog::lines.back().find(':') + 1), "SomeContentDestroyed");
}

class Explosion : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        StartRegistry();
    }
    TestChip& ChipAt(engine::Vec3 position, bool active = true) {
        Slot& slot = MakeSlot({static_cast<int>(position.x * 10), static_cast<int>(position.y * 10)}, active);
        slot.transform().SetPosition(position);
        return Place<TestChip>("RedChip", slot);
    }
};

void ExpectVec(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(Explosion, PushesNearChipsAwayByTheSquaredFalloff) {
    auto& right = ChipAt({1, 0, 0});
    auto& below = ChipAt({0, -1.5f, 0.5f});
    auto& far = ChipAt({3, 0, 0});
    auto& inactive = ChipAt({0.5f, 0, 0}, false);
    auto& shielded = ChipAt({0, 0.5f, 0});
    Place<TestCrate>("Crate", *shielded.slot);
    auto loose = Content::Emit<TestChip>("RedChip"); // no slot
    loose->transform().SetPosition({0.2f, 0, 0});

    IChip::Explode({0, 0, 0}, 2, 1);
    // d = (1, 0), |d| = 1: t = ((2 - 1) / 2)^2 = 0.25.
    ExpectVec(right.impuls, {0.25f, 0, 0});
    // d = (0, -1.5, 0.5), |d| = 1.5811: t = ((2 - 1.5811) / 2)^2 = 0.043863; z of the push is dropped.
    ExpectVec(below.impuls, {0, -1.5f * 0.0438630f, 0});
    ExpectVec(far.impuls, {0, 0, 0});
    ExpectVec(inactive.impuls, {0, 0, 0});
    ExpectVec(shielded.impuls, {0, 0, 0});
    ExpectVec(loose->impuls, {0, 0, 0});

    // The project's multiplier scales the force, and pushes add up.
    engine->world().CreateObject("Project").AddComponent<Project>().explosion_multiplier = 2;
    IChip::Explode({0, 0, 0}, 2, 3);
    ExpectVec(right.impuls, {0.25f + 2 * 3 * 0.25f, 0, 0});
    IChip::Explode({0, 0, 0}, 0, 3); // no radius, no push (and no division by zero)
    ExpectVec(right.impuls, {1.75f, 0, 0});
}

TEST_F(Explosion, FlashingStopsAtTheNextSuccessfulSwapOnly) {
    auto& chip = ChipAt({0, 0, 0});
    auto* animator = chip.GetComponent<TestAnimator>();
    chip.Flashing();
    EXPECT_EQ(animator->played.back(), "Flashing");
    EXPECT_EQ(Project::onSwapSuccess.Count(), 1u);
    Project::onSwapSuccess.Invoke();
    EXPECT_EQ(animator->completed, std::vector<std::string>{"Flashing"});
    Project::onSwapSuccess.Invoke();
    EXPECT_EQ(animator->completed.size(), 1u);
    EXPECT_EQ(Project::onSwapSuccess.Count(), 0u);
    // A chip that dies while flashing leaves no listener behind.
    chip.Flashing();
    chip.Kill();
    Frames(1);
    EXPECT_EQ(Project::onSwapSuccess.Count(), 0u);
    Project::onSwapSuccess.Invoke();
}

TEST_F(Explosion, ClearDelegatesEmptiesEveryHook) {
    Project::onLevelStart.AddListener([] {});
    Project::onHitSolution.AddListener([](const HitContext&) {});
    Project::onReleaseStack.AddListener([](const std::vector<engine::Ref<Slot>>&) {});
    Project::ClearDelegates();
    EXPECT_EQ(Project::onLevelStart.Count(), 0u);
    EXPECT_EQ(Project::onHitSolution.Count(), 0u);
    EXPECT_EQ(Project::onReleaseStack.Count(), 0u);
    auto& project = engine->world().CreateObject("Project").AddComponent<Project>();
    EXPECT_FLOAT_EQ(project.slot_offset, 0.7f);
    EXPECT_FLOAT_EQ(project.chip_acceleration, 20.0f);
    EXPECT_FLOAT_EQ(project.chip_max_velocity, 17.0f);
    EXPECT_FLOAT_EQ(project.chip_start_velosity, 4.0f);
    EXPECT_EQ(project.refilling_time, 30);
    EXPECT_FLOAT_EQ(Project::ExplosionMultiplier(), 1.0f);
}

} // namespace
