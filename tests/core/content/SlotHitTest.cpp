/*
 * Checks how a hit on a slot reaches the block, modifiers and chip in it, and what score comes
 * back. The hit cases build a slot with MakeSlot, fill it with Place, call Slot::Hit and compare
 * the returned sum with the layers and destroying state of the pieces. Around them stand checks of
 * what a hit works with: the link between slot and content, the press state, the slot's colour,
 * the announcement of hit contexts and the clip names. The order of calls matters, since a block
 * present at the time of the hit takes it for the chip and modifiers.
 */
#include "ContentTestKit.h"

#include "core/content/HitContext.h"
#include "support/ParamName.h"

using namespace content_test;

namespace {

class SlotHit : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        StartRegistry();
    }
};

// One case of the birth-date rule: the date forced on the chip, then the score and destroying
// state expected after a single hit.
struct BirthRow {
    const char* name;
    int birthDate;
    int score;
    bool destroying;
};

class BirthDateImmunity : public SlotHit, public ::testing::WithParamInterface<BirthRow> {};

// With no session running the match counter is 0: content born at 0 or later belongs to the current
// match step and cannot be hit yet.
TEST_P(BirthDateImmunity, ContentOfTheCurrentMatchStepIgnoresHits) {
    Slot& slot = MakeSlot({0, 0});
    auto& chip = Place<TestChip>("RedChip", slot);
    // Replaces whatever date Place left, so the row alone decides. Against a counter of 0 the
    // limit is strict: -1 scores 10 and destroys, while 0 already scores nothing.
    chip.birthDate = GetParam().birthDate;
    EXPECT_EQ(slot.Hit(HitContext(HitReason::Matching)), GetParam().score);
    EXPECT_EQ(chip.destroying(), GetParam().destroying);
}

INSTANTIATE_TEST_SUITE_P(Dates, BirthDateImmunity,
                         ::testing::Values(BirthRow{"BornBeforeThisStep", -1, 10, true},
                                           BirthRow{"BornInThisStep", 0, 0, false},
                                           BirthRow{"BornAfterThisStep", 5, 0, false}),
                         testing_support::ByName{});

TEST_F(SlotHit, LayeredContentPeelsTwoLayersThenDestroys) {
    Slot& slot = MakeSlot({1, 1});
    auto& crate = Place<TestCrate>("Crate", slot);
    ASSERT_EQ(crate.layer(), 3);
    HitContext context(HitReason::BombExplosion);
    // Three layers take three hits: 3 to 2 and 2 to 1 pay 5 apiece, and the hit on the last layer
    // pays 50 and starts the destruction, 60 points in all.
    EXPECT_EQ(slot.Hit(context), 5);
    EXPECT_EQ(crate.layer(), 2);
    EXPECT_FALSE(crate.destroying());
    EXPECT_EQ(slot.Hit(context), 5);
    EXPECT_EQ(crate.layer(), 1);
    EXPECT_EQ(crate.changes, (std::vector<int>{2, 1}));
    EXPECT_EQ(slot.Hit(context), 50);
    EXPECT_EQ(crate.layer(), 0);
    EXPECT_TRUE(crate.destroying());
    EXPECT_EQ(crate.changes.size(), 2u); // no layer change for the last one
    EXPECT_EQ(crate.context.reason, HitReason::BombExplosion);
    // Already destroying: further hits are worth nothing.
    EXPECT_EQ(slot.Hit(context), 0);
    EXPECT_EQ(crate.layer(), 0);
}

TEST_F(SlotHit, ABlockShieldsTheChipAndModifiers) {
    Slot& slot = MakeSlot({2, 0});
    auto& dirt = Place<TestDirt>("Dirt", slot);
    auto& chip = Place<TestChip>("RedChip", slot);
    auto& crate = Place<TestCrate>("Crate", slot);
    // The 5 is the crate's layer score alone; a hit passing through would add 10 for the chip and
    // 3 for the dirt.
    EXPECT_EQ(slot.Hit(HitContext()), 5);
    EXPECT_EQ(crate.layer(), 2);
    EXPECT_FALSE(chip.destroying());
    EXPECT_FALSE(dirt.destroying());
}

TEST_F(SlotHit, WithoutABlockModifiersAndChipAreAllHit) {
    Slot& slot = MakeSlot({2, 0});
    auto& dirt = Place<TestDirt>("Dirt", slot);
    auto& chip = Place<TestChip>("RedChip", slot);
    EXPECT_EQ(slot.Hit(HitContext()), 3 + 10);
    EXPECT_TRUE(dirt.destroying());
    EXPECT_TRUE(chip.destroying());
}

TEST_F(SlotHit, InactiveSlotsAndUndestroyableContentScoreNothing) {
    Slot& outside = MakeSlot({0, 9}, false);
    auto& hidden = Place<TestChip>("RedChip", outside);
    EXPECT_EQ(outside.Hit(HitContext()), 0);
    // Hitting the chip directly goes around the slot's own check, so the content too must refuse
    // while its slot is inactive.
    EXPECT_EQ(hidden.Hit(HitContext()), 0);
    EXPECT_FALSE(hidden.destroying());

    Slot& slot = MakeSlot({0, 0});
    auto& stone = Place<TestStoneChip>("Stone", slot);
    EXPECT_EQ(slot.Hit(HitContext()), 0);
    EXPECT_FALSE(stone.destroying());

    auto free = Content::Emit<TestChip>("RedChip"); // in no slot at all
    EXPECT_EQ(free->Hit(HitContext()), 0);
}

TEST_F(SlotHit, AHitReleasesAPressedSlot) {
    Slot& slot = MakeSlot({0, 0});
    auto& chip = Place<TestStoneChip>("Stone", slot);
    slot.OnPress();
    slot.OnPress(); // only a change of state reaches the content
    ASSERT_TRUE(slot.isPressed);
    // The stone scores nothing and is not destroyed by a hit, yet the slot is released: the
    // release does not depend on the hit having an effect.
    slot.Hit(HitContext());
    EXPECT_FALSE(slot.isPressed);
    (void)chip;
    auto& red = Place<TestChip>("RedChip", MakeSlot({1, 0}));
    red.slot->OnPress();
    red.slot->Hit(HitContext());
    // The exact list also shows that no other clip has been played by the time Hit returns.
    EXPECT_EQ(red.GetComponent<TestAnimator>()->played,
              (std::vector<std::string>{"Awake", "Press", "Unpress"}));
}

TEST_F(SlotHit, SlotColourComesFromTheBlockElseAColouredChip) {
    Slot& empty = MakeSlot({0, 0});
    EXPECT_EQ(empty.color(), ItemColor::Unknown);
    Slot& red = MakeSlot({1, 0});
    Place<TestChip>("RedChip", red);
    EXPECT_EQ(red.color(), ItemColor::Red);
    Slot& stone = MakeSlot({2, 0});
    Place<TestStoneChip>("Stone", stone);
    EXPECT_EQ(stone.color(), ItemColor::Unknown);
    // An uncoloured block hides the red chip under it.
    Place<TestCrate>("Crate", red);
    EXPECT_EQ(red.color(), ItemColor::Unknown);
}

TEST_F(SlotHit, ContextsMadeFromSlotsAreAnnounced) {
    std::vector<size_t> announced;
    Project::onHitSolution.AddListener([&](const HitContext& c) { announced.push_back(c.group.size()); });
    Slot& a = MakeSlot({0, 0});
    Slot& b = MakeSlot({1, 0});
    // Neither a context with a reason alone nor a copy adds an entry; the four built from slots
    // do, even the one with an empty list, which reports 0.
    HitContext none(HitReason::Matching);
    HitContext copy = none;
    HitContext one(HitReason::Reaction, a.Self<Slot>());
    HitContext list(HitReason::Matching, std::vector<engine::Ref<Slot>>{a.Self<Slot>(), b.Self<Slot>()});
    // The slot listed twice is counted twice, hence the 3: a group keeps duplicates and the order
    // given.
    std::vector<Slot*> raw{&a, &b, &a};
    HitContext sequence(HitReason::BombExplosion, raw);
    HitContext empty(HitReason::BombExplosion, std::vector<engine::Ref<Slot>>{});
    EXPECT_EQ(announced, (std::vector<size_t>{1, 2, 3, 0}));
    EXPECT_EQ(sequence.group[1], b.Self<Slot>());
    EXPECT_EQ(one.reason, HitReason::Reaction);
}

TEST_F(SlotHit, SetupAttachesAndMovingAChipLeavesTheOldSlot) {
    Slot& a = MakeSlot({0, 0});
    Slot& b = MakeSlot({1, 0});
    a.transform().SetPosition({5, 5, 0});
    auto& chip = Place<TestChip>("RedChip", a);
    EXPECT_EQ(chip.slot, a.Self<Slot>());
    EXPECT_EQ(a.chip(), chip.Self<IChip>());
    EXPECT_EQ(chip.transform().parent(), &a.transform());
    EXPECT_EQ(chip.transform().position(), engine::Vec3(5, 5, 0));
    // Giving the chip to b is enough to empty a; no separate detach is called.
    b.SetChip(chip.Self<IChip>());
    EXPECT_FALSE(a.chip());
    EXPECT_EQ(chip.slot, b.Self<Slot>());
    EXPECT_EQ(chip.transform().position(), engine::Vec3(5, 5, 0)); // moves to its new slot by itself
    chip.ParentRemove();
    EXPECT_FALSE(b.chip());
    EXPECT_FALSE(chip.slot);
    // Modifiers join once, in attach order.
    auto& dirt = Place<TestDirt>("Dirt", a);
    // Place has already attached the dirt, so this second attach must leave the list at one entry.
    a.AttachContent(dirt);
    EXPECT_EQ(a.modifiers.size(), 1u);
    a.DetachContent(dirt);
    EXPECT_TRUE(a.modifiers.empty());
}

TEST_F(SlotHit, HideLeavesTheSlotAtOnce) {
    Slot& slot = MakeSlot({0, 0});
    auto& crate = Place<TestCrate>("Crate", slot);
    auto& chip = Place<TestChip>("RedChip", slot);
    // Taken before hiding, because the plain reference cannot tell whether the object still
    // exists, while this one turns false once it is gone.
    engine::Ref<TestCrate> crateRef = crate.Self<TestCrate>();
    crate.Hide();
    EXPECT_FALSE(slot.block);
    EXPECT_TRUE(crate.killed());
    // Nothing shields the chip any more, even before the crate's object is gone.
    EXPECT_EQ(slot.Hit(HitContext()), 10);
    EXPECT_TRUE(chip.destroying());
    // Hide cleared the block and marked the crate killed at once; the object itself and its place
    // in the live count go with the next frame.
    Frames(1);
    EXPECT_FALSE(crateRef);
    EXPECT_EQ(ILiveContent::Count<TestCrate>(), 0);
}

// One prototype with the clip names it should report, in order. Without a colour the content is
// tested as emitted, with no repaint.
struct NamesRow {
    std::string prototype;
    std::optional<ItemColor> color;
    std::vector<std::string> animations;
};

class ClipNames : public SlotHit, public ::testing::WithParamInterface<NamesRow> {};

TEST_P(ClipNames, FollowTheKindsCapabilities) {
    auto content = Content::Emit<ISlotContent>(GetParam().prototype);
    if (GetParam().color) ISlotContent::Repaint(*content, *GetParam().color);
    EXPECT_EQ(content->GetAnimationNames(), GetParam().animations);
    std::vector<std::string> sounds = GetParam().animations;
    // The expected sounds are the animations in the same order without "Pressed"; for kinds that
    // lack that name the two lists are equal.
    std::erase(sounds, "Pressed");
    EXPECT_EQ(content->GetSoundNames(), sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClipNames,
    ::testing::Values(NamesRow{"RedChip",
                               std::nullopt,
                               {"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press", "Pressed"}},
                      NamesRow{"RedChip",
                               ItemColor::Unknown,
                               {"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press", "Pressed"}},
                      NamesRow{
                          "RedChip", ItemColor::Universal, {"Awake", "Landing", "Flashing", "Destroying"}},
                      NamesRow{"Crate", std::nullopt, {"Awake", "Flashing", "Destroying", "LayerDown"}},
                      NamesRow{"Stone", std::nullopt, {"Awake", "Landing", "Flashing"}},
                      NamesRow{"Dirt", std::nullopt, {"Awake", "Flashing", "Destroying"}}),
    [](const auto& info) {
        // RedChip appears in three rows and test names must be unique, so the colour is appended
        // where there is one.
        const NamesRow& row = info.param;
        return row.prototype + (row.color ? std::string(ItemColorUtils::ToString(*row.color)) : "");
    });

} // namespace
