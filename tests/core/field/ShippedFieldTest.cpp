/*
 * Loads the level files of the game instead of letter maps and checks that their fields fill up
 * and can be seen. For a range of levels two columns are emptied, and after settling the number of
 * chips must be back where it was. For the first level the field is drawn headless and the pixels
 * near each level colour are counted. Both use the fixture's helpers, which work on the static
 * Slot::all and so need a built world.
 */
#include "support/TestWorldTest.h"

#include "core/content/IChip.h"
#include "core/field/SlotGenerator.h"
#include "core/presentation/RealColors.h"

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;
using testing_support::TestWorldTest;

class ShippedFieldTest : public TestWorldTest {
protected:
    static TestWorld::Options Level(int number) {
        TestWorld::Options o;
        // The number is padded to two digits to match the file names: 1 gives Level01.xml and 10
        // gives Level10.xml.
        o.level =
            std::filesystem::path(TESSAL_RESOURCE_DIR) / "Levels" / fmt::format("Level{:02}.xml", number);
        return o;
    }
    static int CountChips() {
        int n = 0;
        for (const auto& [at, slot] : Slot::all)
            n += slot->chip() ? 1 : 0;
        return n;
    }
    // Hides the chips but leaves the slots, so the column can be filled again. The refill test
    // lets a frame pass before it counts what is left.
    static void EmptyColumn(int x) {
        for (const auto& [at, slot] : Slot::all)
            if (at.x == x)
                if (engine::Ref<IChip> chip = slot->chip()) chip->Hide();
    }
};

// A shipped level is built, a column of it is emptied, and its generators fill it again.
class ShippedFields : public ShippedFieldTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedFields, BuildsAndRefillsFromItsGenerators) {
    TestWorld& w = Make({}, Level(GetParam()));
    ASSERT_FALSE(Slot::all.empty());
    ASSERT_TRUE(w.Settle());
    const int full = CountChips();
    EXPECT_GT(full, 0);
    EmptyColumn(1);
    EmptyColumn(2);
    w.Frames(1);
    // Guards the check after it: if the two columns had held no chips, an unchanged count would
    // prove nothing about the refill.
    EXPECT_LT(CountChips(), full);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(CountChips(), full) << w.BoardText();
    for (const auto& [at, slot] : Slot::all)
        if (engine::Ref<IChip> chip = slot->chip()) {
            // A settled chip must lie exactly on its slot's centre; one stopped a little short
            // would still be counted, but it fails here.
            EXPECT_EQ(chip->transform().localPosition(), engine::Vec3(0, 0, 0)) << at.ToString();
        }
}

// Range leaves out its end, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedFields, ::testing::Range(1, 11), [](const auto& info) {
    return (info.param < 10 ? "Level0" : "Level") + std::to_string(info.param);
});

// The field drawn headless: the board and chips of every level colour are on the picture.
// The picture stays at build-dir/test-data/field/Level01.png.
TEST_F(ShippedFieldTest, TheFieldIsDrawn) {
    TestWorld::Options o = Level(1);
    o.screen = engine::HeadlessOptions{540, 960};
    TestWorld& w = Make({}, o);
    EmptyColumn(3);
    ASSERT_TRUE(w.Settle());
    w.Frames(1);
    engine::Graphics& graphics = w.engine().Service<engine::Graphics>();
    const std::optional<engine::Image> image = graphics.Capture();
    ASSERT_TRUE(image);
    const auto folder = std::filesystem::path(TESSAL_BINARY_DIR) / "test-data" / "field";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(graphics.SaveScreenshot(folder / "Level01.png"));

    std::set<ItemColor> shown;
    // Several level colours could map to the same item colour; the set keeps each once, and four
    // different ones are expected.
    for (const auto& [level, colour] : w.session().colorMask)
        shown.insert(colour);
    ASSERT_EQ(shown.size(), 4u);
    for (ItemColor colour : shown) {
        const engine::Color tint = RealColors::Get(colour);
        int pixels = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const engine::Image::Pixel p = image->At(x, y);
                // A tint of 1.0 is looked for at 235 and accepted from 206 up, a tint of 0 up to
                // 29. The margin allows for shading on the chips, and all three channels have to
                // fit.
                const auto near = [](int got, float want) {
                    return std::abs(got - static_cast<int>(want * 235)) < 30;
                };
                pixels += near(p.r, tint.r) && near(p.g, tint.g) && near(p.b, tint.b) ? 1 : 0;
            }
        EXPECT_GT(pixels, 150) << "chips of colour " << ItemColorUtils::ToString(colour);
    }
}

} // namespace
