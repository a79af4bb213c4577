/*
 * Emits effects by prototype name and follows them from Play until they leave the world, checking
 * colour, parent, sound and lifetime on the way. The fixture puts the shipped documents and its
 * own in the resource folder, starts the engine, and then creates the Project and Content objects
 * before anything is emitted. A finished effect normally destroys itself, so the tests hold
 * engine::Ref handles, which turn false once the object is gone, and step frames to see when that
 * happens. The last test covers the whole chain, from a hit on a chip to the burst it leaves
 * behind.
 */
#include "PresentationFixture.h"

#include "core/content/Content.h"
#include "core/content/Slot.h"
#include "core/contents/SimpleChip.h"
#include "core/field/FieldAssistant.h"
#include "core/presentation/AnimationEffect.h"
#include "core/presentation/AudioAssistant.h"
#include "core/presentation/ContentAnimator.h"
#include "core/presentation/ParticleBurst.h"
#include "core/presentation/ParticleEffect.h"
#include "core/presentation/RealColors.h"
#include "core/session/SessionInfo.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation_test {
namespace {

// StayingFlash differs from an ordinary flash by opting out of removal when its clip ends.
// BareFlash has no visuals at all, so there is nothing for its lifetime to wait on.
constexpr const char* kTestEffects = R"(<Prototypes>
  <Prototype name="StayingFlash" kind="AnimationEffect">
    <Visuals><Animator><Clip name="OnAwake" clip="EffectHitFlash"/></Animator></Visuals>
    <Values killAfterLifetime="false"/>
  </Prototype>
  <Prototype name="BareFlash" kind="AnimationEffect"/>
</Prototypes>)";

class EffectTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        for (const char* file : {"Effects.xml", "Chips.xml", "Field.xml"})
            CopyShippedDocument(file);
        WriteDocument("TestEffects.xml", kTestEffects);
        StartEngine();
        engine->world().CreateObject("Project").AddComponent<Project>();
        engine->world().CreateObject("Content").AddComponent<Content>();
    }
    template <class T> engine::Ref<T> Emit(std::string_view name, engine::Vec3 at = {}) {
        engine::Ref<T> made = Content::Emit<T>(name);
        // A failed emission is handed back as an empty Ref without being touched, so the caller
        // can check it.
        if (made) made->transform().SetPosition(at);
        return made;
    }
    static std::vector<engine::SpriteRenderer*> Sparks(engine::GameObject& effect) {
        std::vector<engine::SpriteRenderer*> all, sparks;
        effect.GetComponentsInChildren(all);
        // Sparks are told apart by their sprite name, which keeps the Flash ring and other
        // pictures out of the count.
        for (auto* s : all)
            if (s->sprite == "spark") sparks.push_back(s);
        return sparks;
    }
    // Frames until `effect` is gone, at most `cap`.
    int FramesUntilGone(const engine::Ref<IEffect>& effect, int cap) {
        int n = 0;
        // An effect that never goes makes this return the cap itself, so callers need an upper
        // bound below the cap to notice it.
        while (effect && n < cap) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(EffectTest, ChipBurstTakesTheColourPlaysOnceAndGoesWhenItsSparksAreOut) {
    engine::Ref<ParticleEffect> burst = Emit<ParticleEffect>("ChipBurst", {1, 2, 0});
    ASSERT_TRUE(burst);
    burst->Repaint(ItemColor::Purple);
    // This reference and the flash pointer do not track the object's lifetime as the Ref does, so
    // they are used only while the burst is known to be alive.
    engine::GameObject& object = burst->gameObject();
    auto* flash = object.transform().Find("Flash")->gameObject().GetComponent<engine::SpriteRenderer>();
    const engine::Color purple = RealColors::Get(ItemColor::Purple);
    EXPECT_EQ(flash->color, (engine::Color{purple.r, purple.g, purple.b, 0})) << "hidden until it plays";
    EXPECT_TRUE(Sparks(object).empty());

    burst->Play();
    EXPECT_TRUE(burst->isStarted);
    // No frame passes between Play and this count, so the sparks are made inside Play and must
    // already have the colour set by the earlier Repaint.
    const auto sparks = Sparks(object);
    ASSERT_EQ(sparks.size(), 9u);
    for (const auto* spark : sparks)
        EXPECT_EQ(spark->color, purple);
    burst->Play();
    EXPECT_EQ(Sparks(object).size(), 9u) << "an effect plays only once";

    Frames(6);
    EXPECT_GT(flash->color.a, 0.2f) << "the ring shows while it opens";
    EXPECT_FALSE(burst->IsComplete());
    engine::Ref<IEffect> handle = engine::RefCast<IEffect>(burst);
    // The longest spark lives 0.55 s (33 frames); the effect goes in the frame after.
    const int frames = FramesUntilGone(handle, 120);
    // Six frames have already been stepped, so a 33-frame spark leaves about 28 to count here.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 36);
    EXPECT_TRUE(ILiveContent::GetAll<IEffect>().empty());
}

TEST_F(EffectTest, ALooseEffectJoinsTheFieldKeepingItsPlaceAndAParentedOneStays) {
    auto& field = engine->world().CreateObject("Field").AddComponent<FieldAssistant>();
    engine::GameObject& folder = engine->world().CreateObject("SceneFolder");
    // The folder sits away from the origin so that a lost world position shows. If joining kept
    // (3, 4) as the local position, the effect would end up at (1, 5).
    folder.transform().SetPosition({-2, 1, 0});
    field.sceneFolder = folder.Self();

    engine::Ref<AnimationEffect> loose = Emit<AnimationEffect>("HitFlash", {3, 4, 0});
    loose->Play();
    EXPECT_EQ(loose->transform().parent(), &folder.transform());
    EXPECT_NEAR(loose->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(loose->transform().position().y, 4, 1e-5);

    engine::GameObject& holder = engine->world().CreateObject("Holder");
    engine::Ref<AnimationEffect> held = Emit<AnimationEffect>("HitFlash");
    // The parent is set before Play because Play is the step that moves a loose effect into the
    // scene folder.
    held->transform().SetParent(&holder.transform());
    held->Play();
    EXPECT_EQ(held->transform().parent(), &holder.transform());
}

TEST_F(EffectTest, AnAnimationEffectEndsWithItsClipUnlessItIsToStay) {
    engine::Ref<AnimationEffect> flash = Emit<AnimationEffect>("HitFlash");
    engine::Ref<AnimationEffect> staying = Emit<AnimationEffect>("StayingFlash");
    engine::Ref<AnimationEffect> bare = Emit<AnimationEffect>("BareFlash");
    flash->Play();
    staying->Play();
    bare->Play();
    EXPECT_TRUE(flash->animator->IsPlaying("OnAwake"));
    Frames(2);
    EXPECT_FALSE(bare) << "an effect with nothing to show is over at once";
    EXPECT_TRUE(flash);
    // Together with the two frames above this makes 16, past the 12 frames that 0.2 s takes.
    Frames(14); // the 0.2 s flash has ended
    EXPECT_FALSE(flash);
    ASSERT_TRUE(staying);
    // Being complete shows that its clip did end, so it is still here because of killAfterLifetime
    // and not because it is still playing.
    EXPECT_TRUE(staying->IsComplete());
}

TEST_F(EffectTest, AnEffectSoundsItsLaunchClip) {
    engine::GameObject& audioObject = engine->world().CreateObject("Audio");
    // An AudioAssistant has to be in the world before the effect plays. The mixer is asked
    // straight after Play, with no frame in between.
    audioObject.AddComponent<AudioAssistant>();
    Emit<AnimationEffect>("HitFlash")->Play();
    EXPECT_TRUE(engine->Service<engine::AudioMixer>().IsPlaying("layer_down"));
}

TEST_F(EffectTest, ADestroyedChipLeavesABurstOfItsColourWhereItWas) {
    engine::Ref<Slot> slot = Content::Emit<Slot>("Slot");
    slot->position = {2, 3};
    slot->isActiveSlot = true;
    // The slot's grid position and its place in the world differ, so a burst placed by grid
    // coordinates would land at (2, 3) and fail the checks below.
    slot->transform().SetPosition({1.4f, 2.1f, 0});
    engine::Ref<SimpleChip> chip = Content::Emit<SimpleChip>("SimpleChip");
    ISlotContent::Repaint(*chip, ItemColor::Orange);
    chip->Setup(*slot);

    EXPECT_GT(chip->Hit(HitContext(HitReason::Matching)), 0);
    Frames(1);
    // The chip emits the burst itself and the test gets no handle to it, so it is looked up among
    // the live contents. Exactly one means a single hit does not emit twice.
    const auto bursts = ILiveContent::GetAll<ParticleEffect>();
    ASSERT_EQ(bursts.size(), 1u);
    engine::GameObject& burst = bursts[0]->gameObject();
    EXPECT_TRUE(bursts[0]->isStarted);
    EXPECT_NEAR(burst.transform().position().x, 1.4f, 1e-5);
    EXPECT_NEAR(burst.transform().position().y, 2.1f, 1e-5);
    const auto sparks = Sparks(burst);
    ASSERT_FALSE(sparks.empty());
    EXPECT_EQ(sparks.front()->color, RealColors::Get(ItemColor::Orange));
}

} // namespace
} // namespace presentation_test
