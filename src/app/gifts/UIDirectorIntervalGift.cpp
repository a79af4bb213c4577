/*
 * Builds one gift box from its layout and runs its animations and countdown. Create wires up two
 * animators, one for the box's moves and one for the rig, plus the text, badge and button; a
 * LayoutError on the way undoes the whole build. Afterwards the owner drives the box through the
 * trigger, animation and countdown methods and hears back through two callbacks, onPressed and the
 * countdown's onEnd. The animators, text and badge are held as Refs and tested before use, so a
 * method whose part has gone skips it.
 */
#include "app/gifts/UIDirectorIntervalGift.h"

#include "app/popups/ItemNode.h"
#include "app/popups/LayoutBinding.h"
#include "cashout/RdmStatusListener.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/text/CompositeFormat.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Quorvin {

namespace {

// The library's clips are named for the gift box; the box's animators know them by the state
// names its code asks for.
struct GiftClip {
    const char* state;
    const char* clip;
};
constexpr GiftClip kBoxClips[] = {
    {UIDirectorIntervalGift::TRIGGER_APPEAR, "GiftBoxAppear"},
    {UIDirectorIntervalGift::TRIGGER_OPEN, "GiftBoxOpen"},
    {UIDirectorIntervalGift::TRIGGER_DISAPPEAR, "GiftBoxDisappear"},
};
constexpr GiftClip kRigClips[] = {
    {UIDirectorIntervalGift::ANIM_CLOSE_IDLE, "GiftBoxIdle"},
    {UIDirectorIntervalGift::ANIM_OPEN, "GiftBoxActive"},
    {UIDirectorIntervalGift::ANIM_OPEN_IDLE, "GiftBoxLoop"},
};

// Adds an animator to `object` and registers each clip under its state name, the name Play is
// later given. A missing clip throws, which Create catches, so a box never goes into play with
// only some of its animations.
template <size_t N>
engine::Ref<engine::Animator> GiftAnimator(engine::GameObject& object, const GiftClip (&clips)[N],
                                           const std::string& where) {
    auto& animator = object.AddComponent<engine::Animator>();
    auto& library = animator.engine().Service<engine::AnimationLibrary>();
    for (const GiftClip& entry : clips) {
        std::shared_ptr<const engine::AnimationClip> found = library.Find(entry.clip);
        if (!found) throw engine::ui::LayoutError(where + ": no animation clip is named " + entry.clip);
        // The library hands out a shared const clip, so the rename is done on a copy and the
        // library's own clip keeps its name.
        auto named = std::make_shared<engine::AnimationClip>(*found);
        named->name = entry.state;
        animator.AddClip(std::move(named));
    }
    return animator.Self<engine::Animator>();
}

} // namespace

UIDirectorIntervalGift* UIDirectorIntervalGift::Create(engine::World& world, engine::GameObject& parent,
                                                       std::string_view name, std::string_view cashIcon) {
    // Declared outside the try so that the catch can reach a half-built box; still empty when
    // loading or building the layout threw.
    engine::Ref<engine::GameObject> made;
    try {
        engine::ui::LayoutDocument doc = LoadLayout(world.engine(), kLayout);
        engine::ui::BuiltLayout built = engine::ui::BuildLayout(world, doc, &parent.transform());
        made = built.root;
        LayoutBinding layout(doc, built);
        built.root->SetName(std::string(name));
        auto& gift = built.root->AddComponent<UIDirectorIntervalGift>();
        const std::string& where = doc.root.where;
        gift.animator = GiftAnimator(*built.root, kBoxClips, where);
        gift.skeletonGraphic = GiftAnimator(layout.require("Rig"), kRigClips, where);
        gift.textTime = layout.require<engine::ui::Text>("TextTime").Self<engine::ui::Text>();
        ItemNode& icon = ItemNode::bind(layout, "NodeIcon");
        gift.nodeIconRdm_NonRdm = icon.Self<ItemNode>();
        // The badge follows cash-out turning on or off while the box is up.
        auto& follower = icon.gameObject().AddComponent<RdmStatusListener>();
        follower.gojRdm = icon.positive;
        follower.gojNonRdm = icon.negative;
        layout.require<engine::ui::Image>("NodeIconPositive").SetSprite(std::string(cashIcon));
        gift.buttonGift = layout.require<engine::ui::Button>("ButtonGift").Self<engine::ui::Button>();
        // onPressed is looked up at the moment of the press, so the owner may set or replace it
        // after Create has returned.
        layout.action("gift", [&gift] { gift.onClickButtonGift(); });
        layout.finish();
        gift.playAnimation(ANIM_CLOSE_IDLE);
        return &gift;
    } catch (const engine::ui::LayoutError& e) {
        engine::Log::Error("gift box: {}; the level plays without it", e.what());
        if (made) world.DestroyImmediate(*made);
        return nullptr;
    }
}

void UIDirectorIntervalGift::setTrigger(std::string_view trigger) {
    if (animator) animator->Play(trigger);
}

void UIDirectorIntervalGift::playAnimation(std::string_view animation) {
    if (skeletonGraphic) skeletonGraphic->Play(animation);
}

void UIDirectorIntervalGift::queueAnimation(std::string_view animation) {
    if (skeletonGraphic) skeletonGraphic->PlayQueued(animation);
}

void UIDirectorIntervalGift::showCashIcon(bool cash) {
    if (nodeIconRdm_NonRdm) nodeIconRdm_NonRdm->setPositive(cash);
}

// The old count is killed first, so two tweens never write the same text. The value runs linearly
// from `seconds` to 0 over that same time, so it is itself the time left: a count of 31 stands at
// 10 after 21 seconds.
void UIDirectorIntervalGift::startCountdown(double seconds, std::function<void()> onEnd) {
    cancelCountdown();
    showTime(seconds);
    // The callbacks hold a Ref instead of `this`, so a step or completion that comes after the box
    // has gone is dropped.
    engine::Ref<UIDirectorIntervalGift> self = Self<UIDirectorIntervalGift>();
    countdown_ = engine::Tweens::Of(*this)
                     .FromTo(
                         [self](double value) {
                             if (self) self->showTime(value);
                         },
                         seconds, 0.0, static_cast<float>(seconds))
                     .SetEase(engine::Ease::Linear)
                     .SetLink(gameObject())
                     .OnComplete([self, onEnd = std::move(onEnd)] {
                         if (self && onEnd) onEnd();
                     });
}

void UIDirectorIntervalGift::cancelCountdown() {
    countdown_.Kill();
    countdown_ = {};
}

// Rounds down: 75.9 becomes 75, which splits into 1 minute and 15 seconds, "01:15". During the
// last second before the end it already shows "00:00".
std::string UIDirectorIntervalGift::formatTime(double seconds) {
    const int64_t whole = seconds > 0 ? static_cast<int64_t>(std::floor(seconds)) : 0;
    return engine::FormatComposite(kTimeFormat, {(whole / 60) % 60, whole % 60});
}

void UIDirectorIntervalGift::showTime(double seconds) {
    remaining_ = seconds;
    const int whole = seconds > 0 ? static_cast<int>(std::floor(seconds)) : 0;
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (textTime) textTime->SetText(formatTime(seconds));
}

void UIDirectorIntervalGift::onClickButtonGift() {
    if (onPressed) onPressed();
}

} // namespace Quorvin
