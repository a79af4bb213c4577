/*
 * Assembles the lucky wheel's screen from its layout and connects the parts. bind creates the
 * prize list first, then the wheel whose views are made from it, then the lamps, and last the
 * listeners and button actions. The wheel reports sounds by name, and the popup turns each name
 * into a clip from the template. Taps on the spin button go straight to SpinWheel, while the
 * advert button goes through the current user's rewardedSpin and then redraws.
 */
#include "app/retention/PopupSpinWheel.h"

#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "app/retention/SpinWheel.h"
#include "app/retention/SpinWheelAssistant.h"
#include "app/retention/SpinWheelDot.h"
#include "app/retention/SpinWhellItem.h"
#include "app/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/Text.h"
#include "meta/CurrentUser.h"
#include "meta/ItemCounterRefresh.h"
#include "meta/RewardedSpinTask.h"

namespace Quorvin {
namespace {

// One prize view from its template under the wheel; null (logged) when the template is broken.
SpinWhellItem* MakePrizeView(engine::GameObject& wheel, const engine::ui::LayoutDocument& doc) {
    // Built as a child of the wheel's transform, so the view turns with the disc.
    engine::ui::BuiltLayout built = engine::ui::BuildLayout(wheel.world(), doc, &wheel.transform());
    LayoutBinding layout(doc, built);
    SpinWhellItem& view = built.root->AddComponent<SpinWhellItem>();
    view.background = layout.require<engine::ui::Image>("Background").Self<engine::ui::Image>();
    view.icon = layout.require<engine::ui::Image>("Icon").Self<engine::ui::Image>();
    view.counter = layout.require<engine::ui::Text>("Counter").Self<engine::ui::Text>();
    view.counterOutline = layout.require<engine::ui::Text>("CounterOutline").Self<engine::ui::Text>();
    // A colour the template does not give keeps the value the view was created with.
    for (auto [key, colour] :
         {std::pair{"oddColor", &view.oddColor}, std::pair{"evenColor", &view.evenColor},
          std::pair{"rareColor", &view.rareColor}, std::pair{"uniqueColor", &view.uniqueColor}})
        if (std::optional<engine::Color> c = layout.colorProperty(key)) *colour = *c;
    // The icon's size in the template is passed on to the collection effect, so resizing the icon
    // there changes both.
    const engine::Vec2 iconSize =
        view.icon->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta();
    view.collectionEffect = FxIconTemplate{"", iconSize};
    layout.finish();
    return &view;
}

} // namespace

PopupSpinWheel* PopupSpinWheel::show() {
    CanvasGlobal* global = CanvasGlobal::instance();
    if (!global) {
        engine::Log::Warning("wheel not shown: no popup canvas");
        return nullptr;
    }
    return global->openPopupInternal<PopupSpinWheel>();
}

void PopupSpinWheel::bind(LayoutBinding& layout) {
    Popup::bind(layout);
    // The template key is the sound's name with a prefix: soundTick fills the entry Tick. These
    // names must match the ones SpinWheel invokes; a key left out of the template makes that sound
    // silent.
    for (const char* name : {"ButtonSuccess", "ButtonFailed", "Tick"})
        if (std::optional<std::string> clip = layout.property(std::string("sound") + name))
            soundClips_[name] = *clip;

    engine::GameObject& root = layout.root();
    // Comes before the wheel because SetUpItems reads its prizes through SpinWheelAssistant. A
    // missing prize file is only logged, and the screen still opens without prizes.
    SpinWheelAssistant& assistant = root.AddComponent<SpinWheelAssistant>();
    if (auto text = engine().resources().LoadText(SpinWheelAssistant::kPrizesFile))
        assistant.SetRewards(SpinWheelAssistant::ReadRewards(*text, SpinWheelAssistant::kPrizesFile));
    else
        engine::Log::Error("wheel: {} is missing; the wheel has no prizes", SpinWheelAssistant::kPrizesFile);
    prizes = assistant.Self<SpinWheelAssistant>();

    SpinWheel& spin = root.AddComponent<SpinWheel>();
    spin.wheel = layout.require("Wheel").Self();
    spin.spinButton = layout.require("ButtonSpin").Self();
    spin.rewardedSpinButton = layout.require("ButtonRewardedSpin").Self();
    spin.notEnoughSpins = layout.require("NotEnoughSpins").Self();
    // Hidden until SpinRoutine refuses a spin.
    spin.notEnoughSpins->SetActive(false);
    wheel = spin.Self<SpinWheel>();
    rewardedSpinTimer = layout.require("RewardedSpinTimer").Self();

    // Loaded once and built anew for each prize. The lambda below may hold it by reference because
    // SetUpItems makes the views before it returns.
    const engine::ui::LayoutDocument itemDoc = LoadLayout(engine(), kItemLayout);
    spin.SetUpItems([&itemDoc](engine::GameObject& disc, int32_t) { return MakePrizeView(disc, itemDoc); });
    // The first show enabled the wheel before it had its parts.
    spin.TurnToRandomAngle();

    SpinWheelDot& dots = layout.require("Lamp").AddComponent<SpinWheelDot>();
    // atoi gives 0 for text that is not a number, and max raises that to 1, so at least one lamp
    // is asked for. The count has to be set ahead of Build.
    if (std::optional<std::string> count = layout.property("lamps"))
        dots.count = std::max(1, std::atoi(count->c_str()));
    dots.Build();
    lamps = dots.Self<SpinWheelDot>();

    engine::Ref<PopupSpinWheel> self = Self<PopupSpinWheel>();
    // The listener is registered with the popup's LifeOf(), which ties the captured this to the
    // popup's life; the button actions test a Ref instead.
    spin.sound.AddListener(LifeOf(), [this](const std::string& name) { PlaySound(name); });
    layout.action("spin", [self] {
        if (self && self->wheel) self->wheel->Spin();
    });
    layout.action("rewardedSpin", [self] {
        CurrentUser* user = CurrentUser::main();
        // Asked again at the tap: the advert may have gone since the button was shown.
        if (user && user->rewardedSpin->IsAvailable()) user->rewardedSpin->Get();
        if (self) self->refreshRewarded();
    });
    itemCountersRefresh.AddListener(LifeOf(), [this] { refreshRewarded(); });
    refreshRewarded();
}

void PopupSpinWheel::OnEnable() {
    Popup::OnEnable();
    refreshRewarded();
}

// Runs from OnEnable before bind on the first show, hence the null tests. The button follows
// IsAvailable and the timer follows nextReward, two separate conditions, so one does not imply the
// other.
void PopupSpinWheel::refreshRewarded() {
    if (wheel) wheel->RefreshRewardedButton();
    if (!rewardedSpinTimer) return;
    CurrentUser* user = CurrentUser::main();
    rewardedSpinTimer->SetActive(user && user->rewardedSpin->nextReward.has_value());
}

// An unmapped name or an absent sound manager means silence, not an error.
void PopupSpinWheel::PlaySound(const std::string& name) {
    auto it = soundClips_.find(name);
    SoundManager* sound = SoundManager::instance();
    if (it == soundClips_.end() || !sound) return;
    sound->playClip(engine().Service<engine::AudioMixer>().Clip(it->second));
}

} // namespace Quorvin
