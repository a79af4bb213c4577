/*
 * Builds small boards from letter maps and checks what the construction leaves behind: slots and
 * their links, big objects, contents added later, the moving window of tall levels, the field's
 * scale and place, and its removal. The first string of a map is the top row, while y counts up
 * from the bottom. A test adjusts its options, with the design hook changing the level already
 * filled from the letters, and Make then builds the world. Much of the result is read from static
 * lists such as Slot::all, which describe the field just built.
 */
#include "core/field/FieldTestKinds.h"
#include "support/LogCapture.h"
#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include "core/content/HitContext.h"
#include "core/field/BigObjectHelper.h"
#include "core/field/DeepLevelEdges.h"
#include "core/field/SlotRenderer.h"
#include "core/presentation/ColorAwareSprite.h"
#include "core/session/SessionField.h"

#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace Tessal::GameCore;
using testing_support::LogCapture;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class FieldConstructionTest : public TestWorldTest {
protected:
    void SetUp() override { field_test::RegisterFieldTestKinds(); }
    // Options for tests that need the big objects, bombs or deep goal of the test prototypes.
    // SetUp registers the kinds behind them, and that has to happen before Make builds a field
    // from them.
    static TestWorld::Options WithKinds() {
        TestWorld::Options o;
        o.prototypes = field_test::kFieldTestPrototypes;
        o.mode = PlayingMode::Wait;
        return o;
    }
};

TEST_F(FieldConstructionTest, SlotsAreNamedPlacedAndLinkedToTheirNeighbours) {
    TestWorld& w = Make({"RG.", "BYR"});
    Slot& s = w.At(1, 1);
    EXPECT_EQ(s.gameObject().name(), "Slot_1x1");
    // A slot's position is its centre, half a pitch in from its corner: for index 1 that is (1 +
    // 0.5) * 0.7 = 1.05 on both axes.
    EXPECT_EQ(s.transform().localPosition(), engine::Vec3(1.5f * 0.7f, 1.5f * 0.7f, 0));
    EXPECT_EQ(s.Item(Side::Left).get(), &w.At(0, 1));
    EXPECT_EQ(s.Item(Side::BottomRight).get(), &w.At(2, 0));
    // The cell to the right, (2, 1), is the '.' of the top row, so the link stays empty just as it
    // does for Side::Null.
    EXPECT_FALSE(s.Item(Side::Right));
    EXPECT_FALSE(s.Item(Side::Null));
    EXPECT_EQ(Slot::all.size(), 5u);
    // Three states are told apart: with no list set the slot is interactive, with an empty list it
    // is not, and with a filled list only the positions in it are.
    EXPECT_TRUE(Slot::IsInteractive(s));
    Slot::interactive = std::vector<int2>{};
    EXPECT_FALSE(Slot::IsInteractive(s));
    Slot::interactive = std::vector<int2>{{1, 1}};
    EXPECT_TRUE(Slot::IsInteractive(s));
    EXPECT_FALSE(Slot::IsInteractive(w.At(0, 0)));
    // The board lies under the five slots: a tile each, and its frame around them.
    auto boards = ILiveContent::GetAll<SlotRenderer>();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_GT(boards.front()->pieceCount(), 5u);
}

TEST_F(FieldConstructionTest, WithoutASlotPrototypeTheFieldIsNotBuilt) {
    // The capture has to exist before Make, because the message is logged while the field is being
    // built.
    LogCapture log;
    TestWorld::Options o;
    // This document list gives the field no slot prototype to build from, so the build has to stop
    // before it registers a slot.
    o.documents = {"Chips.xml", "Effects.xml"};
    TestWorld& w = Make({"R"}, o);
    EXPECT_TRUE(log.Contains("Slot prefab is missing", engine::LogLevel::Error));
    EXPECT_TRUE(Slot::all.empty());
    EXPECT_FALSE(Slot::HasSlot(0, 0));
    (void)w;
}

TEST_F(FieldConstructionTest, ABigObjectCoversEverySlotOfItsShape) {
    TestWorld::Options o = WithKinds();
    o.design = [](LevelDesign& d) {
        d.bigObjects->push_back({{"BigCrate", SlotContent::Type::Block}, {1, 0}});
    };
    TestWorld& w = Make({"___", "___"}, o);
    // The crate reaches from its anchor (1, 0) one slot right and one up. The four slots share a
    // single object: each one's block is that same object, while the object's own slot stays the
    // anchor.
    auto big = engine::RefCast<field_test::TestBigBlock>(w.At(1, 0).block);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->slots.size(), 4u);
    for (int2 at : {int2{1, 0}, int2{2, 0}, int2{1, 1}, int2{2, 1}})
        EXPECT_EQ(w.At(at.x, at.y).block.get(), big.get()) << at.ToString();
    EXPECT_FALSE(w.At(0, 0).block);
    EXPECT_EQ(big->slot.get(), &w.At(1, 0));
}

struct BigError {
    const char* name;
    const char* prototype;
    int2 anchor;
    // A view does not own its text, so it must point at something that outlives the tests, like
    // the constants of BigObjectHelper.
    std::string_view message;
};

class BigObjectErrors : public FieldConstructionTest, public ::testing::WithParamInterface<BigError> {};

TEST_P(BigObjectErrors, StopTheConstructionWithTheirMessage) {
    LogCapture log;
    TestWorld::Options o = WithKinds();
    const BigError c = GetParam();
    // The case is captured by value, so the hook kept in the options doesn't depend on a local
    // variable.
    o.design = [c](LevelDesign& d) {
        d.bigObjects->push_back({{c.prototype, SlotContent::Type::Block}, c.anchor});
    };
    Make({"__.", "___"}, o);
    EXPECT_TRUE(log.Contains(c.message, engine::LogLevel::Error));
    // A refused object must not be left half placed: none stays alive, and no slot keeps a block,
    // not even those the shape could have covered.
    EXPECT_TRUE(ILiveContent::GetAll<field_test::TestBigBlock>().empty());
    for (const auto& [at, slot] : Slot::all)
        EXPECT_FALSE(slot->block) << at.ToString();
}

// On this board (2, 1) is a hole, and a crate anchored at (1, 0) would need it. The anchor (5, 5)
// lies outside the three by two cells altogether. The last case uses a prototype that is refused
// for its shape, although its anchor is a real slot.
INSTANTIATE_TEST_SUITE_P(
    Messages, BigObjectErrors,
    ::testing::Values(BigError{"CoveringAHole", "BigCrate", {1, 0}, BigObjectHelper::kNoSlot},
                      BigError{"OffTheBoard", "BigCrate", {5, 5}, BigObjectHelper::kNoSlot},
                      BigError{"OffCentre", "OffCentre", {0, 0}, BigObjectHelper::kNotCentered}),
    testing_support::ByName{});

TEST_F(FieldConstructionTest, UnknownContentNamesAreSkipped) {
    TestWorld::Options o;
    o.design = [](LevelDesign& d) {
        // One unknown name goes into a slot that also holds a chip, the other into the list of big
        // objects. The build has to go on past both and still make the chip.
        d.slots.front().content.emplace_back("NoSuchThing", SlotContent::Type::Modifier);
        d.bigObjects->push_back({{"NoSuchBig", SlotContent::Type::Block}, {0, 0}});
    };
    TestWorld& w = Make({"R"}, o);
    EXPECT_TRUE(w.At(0, 0).chip());
    EXPECT_TRUE(w.At(0, 0).modifiers.empty());
}

TEST_F(FieldConstructionTest, AddingABombPicksAPlainChipWithoutBlockAndTakesItsColour) {
    TestWorld::Options o = WithKinds();
    o.specials['X'] = {"Bomb", SlotContent::Type::Chip, ItemColor::Blue};
    // (1, 1): a block over a plain chip.
    o.design = [](LevelDesign& d) {
        for (SlotSettings& s : d.slots)
            if (s.position == int2{1, 1}) s.content.emplace_back("SimpleChip", SlotContent::Type::Chip);
    };
    TestWorld& w = Make({"X#", "P_"}, o);
    auto bomb = engine::RefCast<ISlotContent>(Content::GetPrefab("Bomb"));
    auto plain = w.At(0, 0).chip();
    // Without a position, Add has to look for a plain chip itself. Here (0, 0) is the one
    // candidate: (0, 1) already holds a bomb, the chip at (1, 1) is under a block and (1, 0) is
    // empty. As no colour is asked for, the bomb takes the purple of the chip it replaces.
    engine::Ref<ISlotContent> made = w.field().Add(bomb, nullptr, ItemColor::Unknown);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->slot.get(), &w.At(0, 0));
    EXPECT_EQ(made->colored()->color(), ItemColor::Purple);
    // The reference may already be empty or may still lead to a chip marked as killed; both mean
    // that the chip is gone.
    EXPECT_TRUE(!plain || plain->killed()) << "the replaced chip is gone at once";
    EXPECT_EQ(w.At(0, 0).chip().get(), made.get());
    EXPECT_EQ(made->gameObject().name(), "Bomb");
    // No plain chip is left outside a block: nothing to put a bomb on.
    EXPECT_FALSE(w.field().Add(bomb, nullptr, ItemColor::Unknown));
    // A position without a slot gives an empty reference, not a bomb somewhere else.
    EXPECT_FALSE(w.field().Add(bomb, int2{7, 7}, ItemColor::Red));
    // A colour asked for is kept.
    engine::Ref<ISlotContent> red = w.field().Add(bomb, int2{1, 0}, ItemColor::Red);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->colored()->color(), ItemColor::Red);
}

TEST_F(FieldConstructionTest, ANewContentStartsWhereTheSlotsChipIsShownAndKeepsItsPlace) {
    TestWorld& w = Make({"R", "_"}, WithKinds());
    Slot& top = w.At(0, 1);
    Slot& bottom = w.At(0, 0);
    auto chip = engine::RefCast<ISlotContent>(Content::GetPrefab("SimpleChip"));
    // The content belongs to the bottom slot from the start, but the offset of one pitch shows it
    // at the height of the slot above.
    engine::Ref<ISlotContent> made =
        w.field().CreateNewContent(chip, &bottom, {0, 0.7f, 0}, ItemColor::Green);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().parent(), &bottom.transform());
    EXPECT_NEAR(made->transform().position().y, top.transform().position().y, 1e-5);
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(made->colored()->color())) << "a main chip draws its colour";
    // Without a slot there is nothing to attach the content to, and the result is an empty
    // reference.
    EXPECT_FALSE(w.field().CreateNewContent(chip, nullptr, {}, ItemColor::Green));
}

TEST_F(FieldConstructionTest, ATallLevelPlaysOnlyInsideItsWindowAndTheWindowMoves) {
    TestWorld::Options o = WithKinds();
    o.design = [](LevelDesign& d) {
        d.deep = true;
        d.deepHeight = 6;
        d.fieldSize = {2, 3};
        d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("DeepGoal")));
    };
    TestWorld& w = Make({"RG", "BY", "GR", "YB", "RG", "BY"}, o);
    // No upward goal: the window starts at the top rows.
    EXPECT_EQ(w.session().deepIndex, 3);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(w.At(0, y).isActiveSlot, y >= 3) << y;
    EXPECT_EQ(Slot::allActive.size(), 6u);
    // A hit on a slot below the window counts for nothing, while the same hit inside it counts as
    // 1.
    EXPECT_EQ(w.At(0, 0).Hit(HitContext()), 0);
    EXPECT_EQ(w.At(1, 4).Hit(HitContext()), 1);

    auto edges = ILiveContent::GetAll<DeepLevelEdges>();
    ASSERT_EQ(edges.size(), 1u);
    // The edges are placed by the level start event, which the test raises itself. They lie on the
    // borders of the window: the top at (3 + 3) * 0.7 = 4.2 and the bottom at 3 * 0.7 = 2.1.
    Project::onLevelStart.Invoke();
    EXPECT_NEAR(edges.front()->top->transform().localPosition().y, 6 * 0.7f, 1e-5);
    EXPECT_NEAR(edges.front()->bottom->transform().localPosition().y, 3 * 0.7f, 1e-5);

    // One step moves the window down a row, from rows 3 to 5 to rows 2 to 4. The index and the
    // active slots are right at once, while the edges are read after 60 frames.
    EXPECT_TRUE(w.session().DeepIndexUpdate(false));
    EXPECT_EQ(w.session().deepIndex, 2);
    EXPECT_TRUE(w.At(0, 2).isActiveSlot);
    EXPECT_FALSE(w.At(0, 5).isActiveSlot);
    w.Frames(60);
    EXPECT_NEAR(edges.front()->top->transform().localPosition().y, 5 * 0.7f, 1e-5);
    EXPECT_NEAR(edges.front()->bottom->transform().localPosition().y, 2 * 0.7f, 1e-5);
    Project::onLevelEnd.Invoke();
    EXPECT_FALSE(edges.front()->top->activeSelf());
}

TEST_F(FieldConstructionTest, AWindowAtTheBottomStaysUnlessForced) {
    TestWorld::Options o = WithKinds();
    o.design = [](LevelDesign& d) {
        d.deep = true;
        d.deepHeight = 4;
        d.fieldSize = {1, 4};
        d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("DeepGoal")));
    };
    TestWorld& w = Make({"R", "G", "B", "Y"}, o);
    // The window is as high as the level, 4 - 4 = 0, so there is no row left to move down to. A
    // forced update still reports true, but the index must not drop below 0.
    EXPECT_EQ(w.session().deepIndex, 0);
    EXPECT_FALSE(w.session().DeepIndexUpdate(false));
    EXPECT_TRUE(w.session().DeepIndexUpdate(true));
    EXPECT_EQ(w.session().deepIndex, 0);
}

// A tall level's window sits where a board of its size would: centred, 1.2 units low; it stays
// there when the window moves, and the rows above and below it are not drawn.
TEST_F(FieldConstructionTest, ATallLevelsWindowIsCentredAndTheRowsOutsideItAreCut) {
    TestWorld::Options o = WithKinds();
    o.screen = engine::HeadlessOptions{540, 960};
    o.design = [](LevelDesign& d) {
        d.deep = true;
        d.deepHeight = 9;
        d.fieldSize = {3, 3};
        d.goals->push_back(LevelGoalInfo(Content::GetPrefab<ILevelGoal>("DeepGoal")));
    };
    TestWorld& w = Make({"RGR", "GRG", "BYB", "YBY", "BYB", "RGR", "GRG", "RGR", "GRG"}, o);
    engine::Graphics& graphics = w.engine().Service<engine::Graphics>();
    const engine::Transform& folder = w.field().sceneFolder->transform();
    // Takes the window's lowest row and checks both the field's place and the picture. A failed
    // ASSERT leaves only this lambda, so the test goes on after it; the trace tells which window
    // failed.
    const auto check = [&](int down) {
        SCOPED_TRACE("window from row " + std::to_string(down));
        ASSERT_EQ(w.session().activeArea.down(), down);
        // The middle of a three by three window, in the folder's own units: for row 6 it is x =
        // 1.5 * 0.7 = 1.05 and y = 7.5 * 0.7 = 5.25. The folder has to be moved so that this point
        // lands on the board's usual centre.
        const engine::Vec3 centre = folder.TransformPoint({1.5f * 0.7f, (down + 1.5f) * 0.7f, 0});
        EXPECT_NEAR(centre.x, 0, 1e-4);
        EXPECT_NEAR(centre.y, FieldAssistant::BOARD_OFFSET_Y, 1e-4);
        w.Frames(1);
        const std::optional<engine::Image> image = graphics.Capture();
        ASSERT_TRUE(image);
        const auto pictures = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "field";
        std::filesystem::create_directories(pictures);
        graphics.SaveScreenshot(pictures / ("TallLevel-" + std::to_string(down) + ".png"));
        // What the screen shows where nothing is drawn.
        const engine::Image::Pixel empty = image->At(5, 5);
        const engine::CameraView view = graphics.view();
        for (const auto& [at, slot] : Slot::all) {
            // Design units run to 1080 across while the picture is 540 pixels wide, so positions
            // are halved: design x 540 is pixel 270.
            const engine::Vec2 p = view.WorldToDesign(slot->transform().position()) * (540.0f / 1080.0f);
            const engine::Image::Pixel seen = image->At(static_cast<int>(p.x), static_cast<int>(p.y));
            const bool drawn = seen.r != empty.r || seen.g != empty.g || seen.b != empty.b;
            // Slots outside the window still exist and are listed in Slot::all, so the check works
            // both ways: an active slot must differ from the empty pixel, and an inactive one must
            // match it.
            EXPECT_EQ(drawn, slot->isActiveSlot) << at.ToString();
        }
    };
    check(6);
    // The session loop's window update moves the field with it.
    ASSERT_TRUE(UpdateSessionWindow(w.session(), false));
    check(5);
}

struct Screen {
    int width, height;
    float scale;
};

class FieldScale : public FieldConstructionTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(FieldScale, FollowsTheScreenAndCentresTheWindow) {
    TestWorld::Options o;
    o.screen = engine::HeadlessOptions{GetParam().width, GetParam().height};
    TestWorld& w = Make({"RGBY", "YBGR"}, o);
    // The folder is shifted by half the board's size times the scale, while the 1.2 units down are
    // not scaled. For this four by two board at 0.9 that gives x = -1.26 and y = -0.63 - 1.2 =
    // -1.83.
    const float s = GetParam().scale;
    EXPECT_FLOAT_EQ(w.field().getFieldScale(), s);
    const engine::Transform& folder = w.field().sceneFolder->transform();
    EXPECT_EQ(folder.localScale(), engine::Vec3(s, s, s));
    EXPECT_NEAR(folder.localPosition().x, s * (-4 * 0.5f * 0.7f), 1e-5);
    EXPECT_NEAR(folder.localPosition().y, s * (-2 * 0.5f * 0.7f) - 1.2f, 1e-5);
}

// The first two screens have the same shape and the same scale, so the pixel count doesn't matter.
// The two narrower ones, with width to height ratios of 0.45 and about 0.46, both get 0.9, and the
// square one does not go above 1.
INSTANTIATE_TEST_SUITE_P(Screens, FieldScale,
                         ::testing::Values(Screen{540, 960, 1.0f}, Screen{1080, 1920, 1.0f},
                                           Screen{432, 960, 0.9f}, Screen{600, 1300, 0.9f},
                                           Screen{960, 960, 1.0f}),
                         [](const auto& info) {
                             // Test names may not hold spaces or signs, so the sizes are joined
                             // with a letter.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(FieldConstructionTest, RemovingTheFieldKillsEveryContentAndTheFolder) {
    TestWorld& w = Make({"R*", "GB"});
    auto chip = w.At(0, 0).chip();
    w.field().RemoveField();
    // The references are checked after a frame has passed. They don't keep their objects alive, so
    // the test holding on to chip doesn't stop it from going away.
    w.Frames(1);
    EXPECT_FALSE(chip);
    EXPECT_FALSE(w.field().sceneFolder);
    // The list should be empty; looping over it instead of comparing its size puts the name of
    // each leftover into the failure.
    for (const auto& c : ILiveContent::all)
        ADD_FAILURE() << "still listed: " << (c ? c->name() : std::string("a dead content"));
}

} // namespace

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class SlotLookTest : public TestWorldTest {};

TEST_F(SlotLookTest, HighlightTakesTheSlotsColourAndRepaintOnlyRealColours) {
    TestWorld::Options o;
    o.mode = PlayingMode::Wait;
    TestWorld& w = Make({"R#"}, o);
    Slot& red = w.At(0, 0);
    auto* look = dynamic_cast<ColorAwareSprite*>(red.highlight.get());
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->gameObject().activeSelf()) << "hidden until highlighted";
    red.Highlight();
    EXPECT_TRUE(look->gameObject().activeSelf());
    EXPECT_EQ(look->shown, ItemColor::Red);
    // Taking the slot's colour must leave the alpha as it was, here still 0 although the object is
    // active.
    EXPECT_EQ(look->sprite->color.a, 0.0f) << "the highlight keeps its own alpha";
    // The test animator counts the clips it is asked to play, which is how the test sees that
    // Highlight and Unlight reached it.
    auto* clips = dynamic_cast<testing_support::TestWorldAnimator*>(red.animator.get());
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->Count("Highlight"), 1);
    red.Unlight();
    EXPECT_EQ(clips->Count("Unlight"), 1);

    red.Repaint(ItemColor::Blue);
    EXPECT_EQ(red.color(), ItemColor::Blue);
    // Uncolored is not a colour a chip can be painted with, so this call must leave the blue from
    // the one before.
    red.Repaint(ItemColor::Uncolored);
    EXPECT_EQ(red.color(), ItemColor::Blue);
    // The new colour has to reach the picture too, not just the stored value: the sprite on the
    // chip's Body child changes with it.
    auto* body = red.chip()->gameObject().transform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, "chip_blue");
    EXPECT_EQ(w.At(1, 0).color(), ItemColor::Unknown) << "a block without colour";
}

} // namespace
