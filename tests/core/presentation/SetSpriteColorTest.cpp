/*
 * Checks how SetSpriteColor carries an ItemColor to the picture on its own object, either as a
 * tint or by switching the sprite name. Target selects the kind of component that is driven, and
 * Action selects between the two ways. The tests reach a follower by calling SetColor directly,
 * through RepaintSprites on a parent, or after building it from prototype XML. Results are read at
 * once and no frame is stepped, so the change has to happen within the call.
 */
#include "PresentationFixture.h"

#include "core/content/ContentError.h"
#include "core/content/ContentParts.h"
#include "core/presentation/ParticleBurst.h"
#include "core/presentation/RealColors.h"
#include "core/presentation/SetSpriteColor.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace presentation_test {
namespace {

using Target = SetSpriteColor::Target;
using Action = SetSpriteColor::Action;

class SetSpriteColorTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        StartEngine();
    }
    // Picture and follower share one object, because the follower looks for its picture there. The
    // caller must pass a target that fits the Picture type. The action keeps its default, which
    // the tint tests rely on.
    template <class Picture> std::pair<Picture*, SetSpriteColor*> Make(Target target) {
        engine::GameObject& object = engine->world().CreateObject("Picture");
        auto& picture = object.AddComponent<Picture>();
        auto& follower = object.AddComponent<SetSpriteColor>();
        follower.target = target;
        return {&picture, &follower};
    }
};

TEST_F(SetSpriteColorTest, ChangeColorTintsWithTheTableAndWhiteForTheMarkers) {
    struct Case {
        ItemColor color;
        engine::Color tint;
    };
    // The tints are written out rather than read from RealColors, so a change to that table fails
    // here. The three markers at the end are not paint colours and give white.
    const Case cases[] = {
        {ItemColor::Red, {0.85f, 0.11f, 0.0f, 1}},
        {ItemColor::Green, {0.59f, 0.9f, 0.09f, 1}},
        {ItemColor::Blue, {0.04f, 0.41f, 0.99f, 1}},
        {ItemColor::Yellow, {1.0f, 0.84f, 0.0f, 1}},
        {ItemColor::Purple, {0.95f, 0.09f, 0.98f, 1}},
        {ItemColor::Orange, {1.0f, 0.39f, 0.0f, 1}},
        {ItemColor::Unknown, {1, 1, 1, 1}},
        {ItemColor::Uncolored, {1, 1, 1, 1}},
        {ItemColor::Universal, {1, 1, 1, 1}},
    };
    auto [sprite, follower] = Make<engine::SpriteRenderer>(Target::Sprite);
    for (const Case& c : cases) {
        // The reset is needed in each round because the second call leaves alpha at 1. For Red,
        // (0.2, 0.2, 0.2, 0.3) becomes (0.85, 0.11, 0, 0.3) with false, which keeps the alpha, and
        // (0.85, 0.11, 0, 1) with true, which takes the alpha from the table too.
        sprite->color = {0.2f, 0.2f, 0.2f, 0.3f};
        follower->SetColor(c.color, false);
        EXPECT_EQ(sprite->color, (engine::Color{c.tint.r, c.tint.g, c.tint.b, 0.3f}))
            << ItemColorUtils::ToString(c.color) << ": the picture keeps its alpha";
        follower->SetColor(c.color, true);
        EXPECT_EQ(sprite->color, c.tint) << ItemColorUtils::ToString(c.color);
    }
}

TEST_F(SetSpriteColorTest, DrivesImagesTextsAndParticleBurstsAndIgnoresTrails) {
    auto [image, onImage] = Make<engine::ui::Image>(Target::Image);
    auto [text, onText] = Make<engine::ui::Text>(Target::Text);
    auto [burst, onBurst] = Make<ParticleBurst>(Target::ParticleSystem);
    onImage->SetColor(ItemColor::Blue, true);
    onText->SetColor(ItemColor::Green, true);
    onBurst->SetColor(ItemColor::Orange, true);
    EXPECT_EQ(image->color(), RealColors::Get(ItemColor::Blue));
    EXPECT_EQ(text->color(), RealColors::Get(ItemColor::Green));
    EXPECT_EQ(burst->startColor, RealColors::Get(ItemColor::Orange));

    // The target does not match the component on purpose: a follower that fell back to whatever
    // picture it found would turn this sprite red.
    auto [sprite, onTrail] = Make<engine::SpriteRenderer>(Target::TrailRenderer);
    onTrail->SetColor(ItemColor::Red, true);
    EXPECT_EQ(sprite->color, engine::Color::White()) << "a trail follower leaves other pictures alone";
    EXPECT_EQ(onTrail->color(), engine::Color::White());

    // A follower whose picture is missing does nothing.
    auto& bare = engine->world().CreateObject("Bare").AddComponent<SetSpriteColor>();
    bare.SetColor(ItemColor::Red, true);
    EXPECT_EQ(bare.sprite(), "");
}

TEST_F(SetSpriteColorTest, ChangeSpriteShowsTheFirstPictureOfTheColourAndNothingElseChanges) {
    auto [sprite, follower] = Make<engine::SpriteRenderer>(Target::Sprite);
    follower->action = Action::ChangeSprite;
    // Red is listed twice to show that the first entry wins, Blue has an entry without a picture,
    // and Green and Yellow have none. Universal, which only gives white when tinting, is an
    // ordinary key here.
    follower->sprites = {{ItemColor::Red, "chip_red"},
                         {ItemColor::Red, "chip_red_again"},
                         {ItemColor::Blue, ""},
                         {ItemColor::Universal, "chip_plain"}};
    sprite->sprite = "chip";
    sprite->color = {0.5f, 0.5f, 0.5f, 1};
    follower->SetColor(ItemColor::Red, true);
    EXPECT_EQ(sprite->sprite, "chip_red");
    EXPECT_EQ(sprite->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "changing the picture keeps the tint";
    follower->SetColor(ItemColor::Green, true);
    // A colour without an entry leaves the last sprite shown; it does not go back to the original
    // "chip".
    EXPECT_EQ(sprite->sprite, "chip_red") << "no entry for the colour";
    follower->SetColor(ItemColor::Blue, true);
    EXPECT_EQ(sprite->sprite, "chip_red") << "an entry without a picture";
    follower->SetColor(ItemColor::Universal, true);
    EXPECT_EQ(follower->sprite(), "chip_plain");
    // GetSprite only looks up the list, so it can answer for Red while the picture shows
    // chip_plain, and its result tests false for a colour without an entry.
    EXPECT_EQ(follower->GetSprite(ItemColor::Red), "chip_red");
    EXPECT_FALSE(follower->GetSprite(ItemColor::Yellow));

    auto [image, onImage] = Make<engine::ui::Image>(Target::Image);
    onImage->action = Action::ChangeSprite;
    onImage->sprites = {{ItemColor::Yellow, "chip_yellow"}};
    onImage->SetColor(ItemColor::Yellow, false);
    EXPECT_EQ(image->sprite(), "chip_yellow");
}

TEST_F(SetSpriteColorTest, RepaintReachesFollowersOfHiddenChildren) {
    engine::GameObject& root = engine->world().CreateObject("Content");
    engine::GameObject& child = engine->world().CreateObject("Body", &root.transform());
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    // Target and action are left at their defaults, which together tint a SpriteRenderer.
    child.AddComponent<SetSpriteColor>();
    // A search that visits only active objects would pass this child by, and it would show its old
    // colour when it is next activated.
    child.SetActive(false);
    RepaintSprites(root, ItemColor::Purple);
    EXPECT_EQ(sprite.color, RealColors::Get(ItemColor::Purple));
}

TEST_F(SetSpriteColorTest, PrototypeElementBuildsAFollowerOnTheNamedChild) {
    // Body gets two followers, one switching the sprite and one tinting it. Attributes may hold
    // enum names or numbers: color="1" is matched by the Green repaint below, and target="0"
    // drives the sprite.
    engine::GameObject& made = Build(R"(<Prototypes>
      <Prototype name="Gem" kind="AnimationEffect">
        <Visuals>
          <Sprite name="Body" sprite="chip"/>
          <SetSpriteColor object="Body" target="Sprite" action="ChangeSprite">
            <SpriteInfo color="Red" sprite="chip_red"/>
            <SpriteInfo color="1" sprite="chip_green"/>
          </SetSpriteColor>
          <SetSpriteColor object="Body" target="0"/>
        </Visuals>
      </Prototype></Prototypes>)");
    engine::GameObject& body = made.transform().Find("Body")->gameObject();
    ASSERT_EQ(body.GetComponents<SetSpriteColor>().size(), 2u);
    // One repaint from the root must reach both followers on the same child; stopping at the first
    // would change the sprite but leave the tint.
    RepaintSprites(made, ItemColor::Green);
    auto* sprite = body.GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->sprite, "chip_green");
    EXPECT_EQ(sprite->color, RealColors::Get(ItemColor::Green));
}

TEST_F(SetSpriteColorTest, PrototypeElementWithAnUnknownTargetOrActionIsRejected) {
    // Each element has one bad value: an unknown target name, an action number out of range, and
    // an unknown colour inside a SpriteInfo. Numbers are legal in these attributes, so the second
    // shows that they are range-checked as well.
    for (const char* element :
         {R"(<SetSpriteColor target="Hologram"/>)", R"(<SetSpriteColor action="9"/>)",
          R"(<SetSpriteColor target="Sprite"><SpriteInfo color="Teal"/></SetSpriteColor>)"}) {
        const std::string xml =
            std::string(R"(<Prototypes><Prototype name="Gem" kind="AnimationEffect"><Visuals>)") + element +
            "</Visuals></Prototype></Prototypes>";
        // Build both parses the document and creates the object, so the error may come from either
        // step. What matters is that a bad value is not replaced by a default.
        EXPECT_THROW(Build(xml), ContentError) << element;
    }
}

} // namespace
} // namespace presentation_test
