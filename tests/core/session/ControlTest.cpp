/*
 * Feeds made-up pointer events to the engine's Input and checks who hears them through
 * ControlAssistant: the level rule by default, the onClick callback in Click mode, nobody in
 * Autopilot. Events are only queued, so they take effect when Frames() steps the engine.
 * ScriptedRule records the calls it gets in `controls`. Tests that count calls first wait out the
 * delay after the start of play, then clear that list and press.
 */
#include "SessionTestKit.h"

#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace session_test;

namespace {

class Control : public SessionFixture {
protected:
    engine::Input* input = nullptr;
    ControlAssistant* control = nullptr;

    // The base SetUp comes first because the input service is fetched from its engine.
    void SetUp() override {
        SessionFixture::SetUp();
        input = &engine->Service<engine::Input>();
        control = ControlAssistant::main();
    }

    // The screen point over a world point, through the default camera.
    engine::Vec2 ScreenOf(engine::Vec2 world) const {
        // This is the way back from a pointer to the field, so a press made here should reach the
        // rule as the same world point, up to rounding.
        return input->mapping().DesignToScreen(engine::CameraView{}.WorldToDesign({world.x, world.y, 0}));
    }
    void Press(engine::Vec2 world) {
        input->Queue({engine::InputEventKind::PointerPressed, ScreenOf(world)});
    }
    // Releases where the pointer is at the time of this call. A frame must run after Press, or the
    // release is queued at the old position.
    void Release() { input->Queue({engine::InputEventKind::PointerReleased, input->pointerScreen()}); }

    // Plays until the rule takes input; returns the time play began.
    double StartPlaying(ScriptedRule& rule) {
        Run(rule);
        while (!Session().isPlaying)
            Frames(1);
        // Read between the two waits, so the time to the first recorded call is the delay itself.
        // On return `controls` already holds that call.
        const double began = engine->time().time;
        while (rule.controls.empty())
            Frames(1);
        return began;
    }
    // Touches find a slot through its collider, which is added just when missing. A width of 0.7
    // reaches 0.35 from the centre, so a press 0.2 off still hits.
    Slot& TouchableSlot(int2 at) {
        Slot& slot = SlotWithChip(at);
        auto* collider = slot.gameObject().GetComponent<engine::Collider2D>();
        if (!collider) collider = &slot.gameObject().AddComponent<engine::Collider2D>();
        collider->size = {0.7f, 0.7f};
        return slot;
    }
};

} // namespace

TEST_F(Control, TheRuleHearsTheFirstInputAFifthOfASecondAfterPlayBegan) {
    ScriptedRule& rule = Bake(Design());
    const double began = StartPlaying(rule);
    const double delay = rule.controls.front().time - began;
    EXPECT_GE(delay, 0.2 - 1e-9);
    // Calls come in whole frames, so the first may be up to one step late. The other half step
    // absorbs rounding.
    EXPECT_LT(delay, 0.2 + 1.5 * engine::Time::kFixedStep);
}

TEST_F(Control, APauseInControlStartsTheDelayOver) {
    ScriptedRule& rule = Bake(Design());
    Run(rule);
    while (!Session().isPlaying)
        Frames(1);
    // Six frames are about half the delay. A timer that kept its progress over the break would let
    // input through too early after play resumes.
    Frames(6);
    Session().isPlaying = false;
    Frames(3);
    Session().isPlaying = true;
    const double resumed = engine->time().time;
    while (rule.controls.empty())
        Frames(1);
    EXPECT_GE(rule.controls.front().time - resumed, 0.2 - 1e-9);

    // Afterwards the input goes to the rule only while play is under control.
    const size_t calls = rule.controls.size();
    // Here isPlaying stays true and a time scale of 0 alone holds the input back. Unlike a break
    // in isPlaying, this does not restart the delay: one frame after the scale returns, the rule
    // is called again.
    engine->time().timeScale = 0;
    Frames(5);
    EXPECT_EQ(rule.controls.size(), calls);
    engine->time().timeScale = 1;
    Frames(1);
    EXPECT_EQ(rule.controls.size(), calls + 1);
}

TEST_F(Control, TheRuleGetsThePointerInFieldUnitsWhilePressed) {
    ScriptedRule& rule = Bake(Design());
    StartPlaying(rule);
    rule.controls.clear();

    Press({1.4f, -0.7f});
    Frames(2);
    Release();
    Frames(2);

    // The rule is called once a frame: twice while the pointer is held and twice after its
    // release.
    ASSERT_EQ(rule.controls.size(), 4u);
    const auto& down = rule.controls[0];
    EXPECT_TRUE(down.began);
    EXPECT_TRUE(down.press);
    EXPECT_FALSE(down.overUI);
    EXPECT_NEAR(down.point.x, 1.4f, 1e-4);
    EXPECT_NEAR(down.point.y, -0.7f, 1e-4);
    EXPECT_FALSE(rule.controls[1].began);
    EXPECT_TRUE(rule.controls[1].press);
    // Calls go on without a press, with the point at (0, 0) instead of the last position, so a
    // rule has to check `press` before it uses `point`.
    for (size_t i : {2u, 3u}) {
        EXPECT_FALSE(rule.controls[i].press);
        EXPECT_EQ(rule.controls[i].point.x, 0);
        EXPECT_EQ(rule.controls[i].point.y, 0);
    }
}

TEST_F(Control, ClickModeHandsTheSlotUnderAFreshPressToTheCallback) {
    ScriptedRule& rule = Bake(Design());
    Slot& slot = TouchableSlot({1, 2});
    StartPlaying(rule);
    std::vector<Slot*> clicked;
    control->ChangeMode(ControlMode::Click);
    control->onClick = [&](const Ref<Slot>& s) { clicked.push_back(s.get()); };
    rule.controls.clear();

    const engine::Vec2 over{slot.transform().position().x + 0.2f, slot.transform().position().y - 0.2f};
    Press(over);
    Frames(3); // held: one click only
    EXPECT_EQ(control->GetSlotFromTouch().get(), &slot);
    Release();
    Frames(1);
    Press({-3, -3}); // no slot there
    Frames(1);
    Release();
    Frames(1);

    EXPECT_EQ(clicked, (std::vector<Slot*>{&slot}));
    // In Click mode the callback takes the rule's place. Even the press that hit no slot is not
    // passed on to the rule.
    EXPECT_TRUE(rule.controls.empty());
    EXPECT_FALSE(control->GetSlotFromTouch());

    // The bot plays: nobody hears the pointer.
    control->ChangeMode(ControlMode::Autopilot);
    Press(over);
    Frames(2);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_TRUE(rule.controls.empty());
}

TEST_F(Control, APressOverTheUiReachesNoSlot) {
    ScriptedRule& rule = Bake(Design());
    Slot& slot = TouchableSlot({0, 0});
    // The panel lies over the slot, so the press meets both the UI and the slot's collider.
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine->world(), "Canvas");
    engine::ui::RectTransform& panel =
        engine::ui::CreateElement(engine->world(), "Panel", &canvas.transform());
    panel.SetSizeDelta({1080, 1920});
    panel.gameObject().AddComponent<engine::ui::Image>();
    StartPlaying(rule);
    std::vector<Slot*> clicked;
    control->onClick = [&](const Ref<Slot>& s) { clicked.push_back(s.get()); };
    rule.controls.clear();

    Press({slot.transform().position().x, slot.transform().position().y});
    Frames(1);
    ASSERT_EQ(rule.controls.size(), 1u);
    // By default a press over the UI still reaches the rule, marked with overUI, and the rule must
    // decide what to do with it. In Click mode the press is dropped before the callback.
    EXPECT_TRUE(rule.controls.front().overUI);

    control->ChangeMode(ControlMode::Click);
    // The pointer is still down from the first press, and a click needs a fresh one.
    Release();
    Frames(1);
    Press({slot.transform().position().x, slot.transform().position().y});
    Frames(1);
    EXPECT_TRUE(clicked.empty());
}
