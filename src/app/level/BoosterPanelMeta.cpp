/*
 * Builds the booster shelf from its layout and follows one chosen booster until it is paid for,
 * cancelled or dropped. setUsingBooster stores the choice in usingBooster and slides the cancel
 * group in. OnEvent, cancelUsingBooster and Update are the three ways out: each empties
 * usingBooster and slides the group away, but only OnEvent charges, by sending a CointUpdateEvent.
 * Whichever comes first leaves the others nothing to act on, so one choice is paid at most once.
 */
#include "app/level/BoosterPanelMeta.h"

#include "app/GameSetting.h"
#include "app/level/BoosterButtonMeta.h"
#include "app/popups/LayoutBinding.h"
#include "core/boosters/BoosterAssistant.h"
#include "core/session/SessionInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <array>
#include <fmt/format.h>

namespace Quorvin {

using Tessal::GameCore::BoosterUsedEvent;
using Tessal::GameCore::CointUpdateEvent;
using Tessal::GameCore::EventManager;

std::string_view missionTaskOf(BoosterType type) {
    switch (type) {
    case BoosterType::Glove:
        return "UseHammer";
    case BoosterType::Tornado:
        return "UseTornado";
    case BoosterType::Firework:
        return "UseFirework";
    }
    return {};
}

namespace {

struct BoosterSlotName {
    BoosterType type;
    const char* name; // "Glove" gives "ButtonGlove", "TextPriceGlove" and the action "glove"
    const char* action;
};
// A booster added here also needs its button, price text and action in the layout, and a case in
// missionTaskOf.
constexpr std::array<BoosterSlotName, 3> kBoosterSlots{{
    {BoosterType::Glove, "Glove", "glove"},
    {BoosterType::Tornado, "Tornado", "tornado"},
    {BoosterType::Firework, "Firework", "firework"},
}};

} // namespace

BoosterPanelMeta* BoosterPanelMeta::Create(engine::World& world, engine::GameObject& parent) {
    return BuildOrGoWithout(
        world, parent.transform(), kLayout, "BoosterPanel", "booster panel",
        "the level plays without boosters", [&](LayoutBinding& layout) {
            BoosterPanelMeta& panel = layout.root().AddComponent<BoosterPanelMeta>();
            panel.cancelGroup = layout.require("CancelGroup").Self();
            for (const BoosterSlotName& slot : kBoosterSlots) {
                BoosterButtonMeta& button =
                    layout.require(fmt::format("Button{}", slot.name)).AddComponent<BoosterButtonMeta>();
                button.textPrice = layout.require<engine::ui::Text>(fmt::format("TextPrice{}", slot.name))
                                       .Self<engine::ui::Text>();
                button.panel = panel.Self<BoosterPanelMeta>();
                button.boosterName = slot.name;
                button.setType(slot.type);
                engine::Ref<BoosterButtonMeta> ref = button.Self<BoosterButtonMeta>();
                layout.action(slot.action, [ref] {
                    if (ref) ref->onClick();
                });
                panel.buttons.push_back(ref);
            }
            engine::Ref<BoosterPanelMeta> self = panel.Self<BoosterPanelMeta>();
            layout.action("cancel", [self] {
                if (self) self->cancelUsingBooster();
            });
            layout.finish();
            engine::Transform& group = panel.cancelGroup->transform();
            // The group starts at kCancelHiddenY and inactive, so cancelShown() is false until a
            // booster is chosen. Only Y changes; X and Z stay as the layout set them.
            group.SetLocalPosition({group.localPosition().x, kCancelHiddenY, group.localPosition().z});
            panel.cancelGroup->SetActive(false);
            return &panel;
        });
}

void BoosterPanelMeta::OnEnable() {
    EventManager::AddListener<BoosterUsedEvent>(this);
}

void BoosterPanelMeta::OnDisable() {
    EventManager::RemoveListener<BoosterUsedEvent>(this);
}

// Stays true while the group slides out, since it is deactivated only when that slide completes.
bool BoosterPanelMeta::cancelShown() const {
    return cancelGroup && cancelGroup->activeSelf();
}

void BoosterPanelMeta::SlideCancel(float toY, bool hideAtEnd) {
    if (!cancelGroup) return;
    engine::TweenManager& tweens = engine::Tweens::Of(engine());
    // An earlier slide of this group has to stop first: a hide still running would otherwise fight
    // a new show for the same Y and switch the group off at its end.
    tweens.Kill(cancelGroup->LifeOf());
    engine::Ref<engine::GameObject> group = cancelGroup;
    auto tween = tweens.LocalMoveY(cancelGroup->transform(), toY, kSlideSeconds);
    if (hideAtEnd)
        tween.OnComplete([group] {
            if (group) group->SetActive(false);
        });
}

void BoosterPanelMeta::setUsingBooster(const BoosterInfo& info) {
    usingBooster = info;
    if (!cancelGroup) return;
    engine::Transform& group = cancelGroup->transform();
    // Each choice slides from -200 to -14 in 0.3 seconds, even if the group was still on its way
    // out.
    group.SetLocalPosition({group.localPosition().x, kCancelHiddenY, group.localPosition().z});
    cancelGroup->SetActive(true);
    SlideCancel(kCancelShownY, false);
}

void BoosterPanelMeta::cancelUsingBooster() {
    if (!usingBooster) return;
    // Emptied before the core is told, so a BoosterUsedEvent arriving from here on charges
    // nothing.
    usingBooster.reset();
    SlideCancel(kCancelHiddenY, true);
    // A booster still waiting for its cell ends unused; one not started yet never starts.
    if (Tessal::GameCore::BoosterAssistant* boosters = Tessal::GameCore::BoosterAssistant::main()) {
        boosters->Cancel();
    } else if (const auto& session = Tessal::GameCore::SessionInfo::current) {
        session->mBooster.Reset();
        session->boosterSelected = false;
    }
}

void BoosterPanelMeta::Update() {
    if (!usingBooster) return;
    const std::shared_ptr<Tessal::GameCore::SessionInfo>& session = Tessal::GameCore::SessionInfo::current;
    // While the session still holds a booster, the choice is pending. setUsingBooster therefore
    // needs mBooster set before the next Update, or the choice is dropped unpaid; a missing
    // session drops it too.
    if (session && session->mBooster) return;
    usingBooster.reset();
    SlideCancel(kCancelHiddenY, true);
}

void BoosterPanelMeta::OnEvent(BoosterUsedEvent) {
    // A booster used that was not bought here costs nothing.
    if (!usingBooster) return;
    // Copied because the reset empties the original, while price and type are still needed below.
    const BoosterInfo used = *usingBooster;
    usingBooster.reset();
    SlideCancel(kCancelHiddenY, true);
    // The amount is added to the balance, so a price of 50 goes out as -50.
    CointUpdateEvent::trigger(-used.price);
    if (GameSetting::isVibrationEnabled() && hapticPulse) hapticPulse();
    if (advanceMission) advanceMission(missionTaskOf(used.type));
}

} // namespace Quorvin
