/*
 * Builds a gift from a layout, moves it across the screen and turns a press into a rewarded video.
 * Create reads the motion settings and prepares the tweens, and Start puts the gift at its
 * starting x, restarts them and begins the lifetime wait. The gift is destroyed either by that
 * wait or by the first press, whichever comes first. A fault in the layout is thrown as a
 * LayoutError and ends in Create, which logs it and returns null.
 */
#include "app/gifts/FlyingGift.h"

#include "app/popups/LayoutBinding.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutBuilder.h"

#include <charconv>
#include <string>

namespace Quorvin {

namespace {

// A number setting of the template's root; a missing or unreadable one names the file.
float MotionSetting(LayoutBinding& layout, std::string_view key) {
    std::optional<std::string> text = layout.property(key);
    float value = 0;
    if (!text)
        throw engine::ui::LayoutError(layout.document().source + ": the setting " + std::string(key) +
                                      " is missing");
    const char* end = text->data() + text->size();
    auto [at, error] = std::from_chars(text->data(), end, value);
    // The number must fill the whole text: "12px" would parse as 12 but stop at the p, and is
    // refused.
    if (error != std::errc{} || at != end)
        throw engine::ui::LayoutError(layout.document().source + ": the setting " + std::string(key) +
                                      " = \"" + *text + "\" is not a number");
    return value;
}

// Across the screen from right to left, bobbing up and down and rocking as it goes.
std::vector<engine::TweenHandle> Motion(engine::GameObject& gift, LayoutBinding& layout) {
    const float flyToX = MotionSetting(layout, "flyToX");
    const float flySeconds = MotionSetting(layout, "flySeconds");
    const float bobHeight = MotionSetting(layout, "bobHeight");
    const float bobSeconds = MotionSetting(layout, "bobSeconds");
    const float swingDegrees = MotionSetting(layout, "swingDegrees");
    const float swingSeconds = MotionSetting(layout, "swingSeconds");
    if (flySeconds <= 0 || bobSeconds <= 0 || swingSeconds <= 0)
        throw engine::ui::LayoutError(layout.document().source + ": the motion's times must be above 0");
    engine::TweenManager& tweens = engine::Tweens::Of(gift.world().engine());
    engine::Transform& t = gift.transform();
    // The swing starts at one extreme and the yoyo tween runs to the other: with swingDegrees at
    // 10 the gift rocks between -10 and 10.
    t.SetLocalRotation(-swingDegrees);
    std::vector<engine::TweenHandle> motion;
    // Auto-kill is off for these tweens because Start restarts them through the stored handles;
    // the link ties them to the gift's life.
    motion.push_back(tweens.LocalMoveX(t, flyToX, flySeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetAutoKill(false)
                         .SetLink(gift));
    // Relative, so bobHeight is an offset from the height the layout gives the gift, not a
    // position.
    motion.push_back(tweens.LocalMoveY(t, bobHeight, bobSeconds)
                         .SetRelative()
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .SetLink(gift));
    motion.push_back(tweens.LocalRotate(t, swingDegrees, swingSeconds)
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .SetLink(gift));
    return motion;
}

} // namespace

FlyingGift* FlyingGift::Create(engine::World& world, engine::Transform& parent, std::string_view layoutPath) {
    // Declared outside the try so that the catch can remove a gift that was built before a later
    // step threw, such as a missing motion setting.
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), layoutPath);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &parent);
        made = built.root;
        LayoutBinding layout(doc, built);
        built.root->SetName("FlyingGift");
        auto& gift = built.root->AddComponent<FlyingGift>();
        gift.listTweenAnim = Motion(*built.root, layout);
        layout.action("gift", [&gift] { gift.onClickButtonGift(); });
        layout.finish();
        return &gift;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("flying gift: {}", e.what());
        if (made) world.DestroyImmediate(*made);
        return nullptr;
    }
}

void FlyingGift::Start() {
    engine::Vec3 at = transform().localPosition();
    // Only x is replaced; y and z stay as the layout set them.
    at.x = START_POS_X;
    transform().SetLocalPosition(at);
    for (engine::TweenHandle& tween : listTweenAnim)
        tween.Restart();
    gameObject().SetActive(true);
    StartRoutine(DestroyLater(), "FlyingGiftLife");
}

engine::Routine FlyingGift::DestroyLater() {
    // Not cut short when the crossing ends: the gift stays until the 20 seconds are over or it is
    // pressed.
    co_await engine::WaitForSeconds(kLifeSeconds);
    world().Destroy(gameObject());
}

void FlyingGift::onClickButtonGift() {
    // It goes at the first tap; a second tap in the same frame finds it already taken.
    if (pressed_) return;
    pressed_ = true;
    // engine() is still called on this gift below, so this must stay the deferred Destroy and not
    // DestroyImmediate.
    world().Destroy(gameObject());
    // The gift is gone by the time the video ends: nothing below may touch it.
    RdmHelper::showRewardedVideoValidated(
        engine(), kPlacement, [] { RdmCurrencyHelper::showCollectWithEvent(Currency::PayPal, kEventName); },
        [] {});
}

} // namespace Quorvin
