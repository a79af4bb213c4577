// The floating score numbers: what ShowScore puts over the board (its digits, place, size and
// tint), how it rises and goes, and when nothing is shown.

#include "core/contents/ScoreEffect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include "support/ParamName.h"
#include "support/TestWorldTest.h"

#include <string>
#include <vector>

namespace {

using namespace Tessal::GameCore;
using testing_support::TestWorld;

class ScoreNumbers : public testing_support::TestWorldTest {
protected:
    // Without the prototype, Scores.xml is left out of the documents, and the rest of the board is
    // built as usual.
    TestWorld& Begin(bool withPrototype = true) {
        TestWorld::Options o;
        o.documents = {"Field.xml", "Chips.xml", "Effects.xml"};
        if (withPrototype) o.documents.push_back("Scores.xml");
        return Make({"RG", "GR"}, std::move(o));
    }
    // Searches the world anew on each call, so the tests ask again after letting frames pass
    // instead of keeping an old list.
    std::vector<ScoreEffect*> Shown() { return world->engine().world().FindObjectsOfType<ScoreEffect>(); }
    // Gives the sprite names in the order of the children and passes over children that have no
    // sprite renderer.
    static std::vector<std::string> Digits(ScoreEffect& e) {
        std::vector<std::string> out;
        for (engine::Transform* child : e.transform().children())
            if (auto* p = child->gameObject().GetComponent<engine::SpriteRenderer>())
                out.push_back(p->sprite);
        return out;
    }
};

TEST_F(ScoreNumbers, PointsShowAsDigitsAtTheHitScaledAndTintedThenRiseAndGo) {
    Begin();
    const engine::Vec3 at = world->At(1, 0).transform().position();
    // The last argument is the size, which comes back below as the scale of the whole number.
    ScoreEffect::ShowScore(at, 60, ItemColor::Red, 2);
    std::vector<ScoreEffect*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    ScoreEffect& e = *shown.front();
    EXPECT_EQ(e.label, "60");
    EXPECT_EQ(Digits(e), (std::vector<std::string>{"digit_6", "digit_0"}));
    EXPECT_NEAR(e.transform().position().x, at.x, 1e-4);
    EXPECT_NEAR(e.transform().position().y, at.y, 1e-4);
    EXPECT_FLOAT_EQ(e.transform().localScale().x, 2);
    // The tens stand left of the ones.
    const auto children = e.transform().children();
    ASSERT_EQ(children.size(), 2u);
    // Digits has just shown that the first child is the 6 and the second the 0, so the order of
    // the children can stand for the order of the digits.
    EXPECT_LT(children[0]->localPosition().x, children[1]->localPosition().x);
    const engine::Color red = children[0]->gameObject().GetComponent<engine::SpriteRenderer>()->color;
    // Only the balance of the channels is compared, so the exact shade of red is free to change.
    EXPECT_GT(red.r, red.g) << "tinted with the hit's colour";

    world->Frames(20);
    // `e` refers to the live effect, so this has to hold before its position is read again. After
    // the next wait the effect is gone and `e` must not be used.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_GT(e.transform().position().y, at.y) << "it rises";
    // With the 20 frames before, this makes 80, about 1.3 s at 60 frames a second; the number has
    // to be gone by then.
    world->Frames(60);
    EXPECT_TRUE(Shown().empty()) << "gone after its lifetime";
}

TEST_F(ScoreNumbers, AnUncolouredHitShowsWhiteDigits) {
    Begin();
    ScoreEffect::ShowScore({0, 0, 0}, 125, ItemColor::Uncolored, 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Digits(*Shown().front()), (std::vector<std::string>{"digit_1", "digit_2", "digit_5"}));
    for (engine::Transform* child : Shown().front()->transform().children())
        EXPECT_EQ(child->gameObject().GetComponent<engine::SpriteRenderer>()->color, engine::Color::White());
}

struct NothingCase {
    const char* name;
    int points;
    // False builds the world without Scores.xml.
    bool prototype;
};
// The last case has positive points, so the missing prototype is the one reason left for showing
// nothing.
const NothingCase kNothing[] = {{"Zero", 0, true}, {"Negative", -5, true}, {"NoPrototype", 40, false}};

class NoScoreNumber : public ScoreNumbers, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(NoScoreNumber, ShowsNothing) {
    Begin(GetParam().prototype);
    ScoreEffect::ShowScore({0, 0, 0}, GetParam().points, ItemColor::Blue, 1);
    // Leaves two frames in which a number that comes late would still be noticed.
    world->Frames(2);
    EXPECT_TRUE(Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Scores, NoScoreNumber, ::testing::ValuesIn(kNothing), testing_support::ByName{});

} // namespace
