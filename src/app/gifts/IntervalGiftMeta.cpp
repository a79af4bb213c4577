/*
 * Takes gift boxes through a repeating turn: closed, open, leaving, then the other box. appear,
 * open and switchGift each schedule the next step, through the box's countdown or the switch_
 * routine, and share currentGift and phase_. A press halts both timers and pays in cash or coins;
 * the reward's callback then calls switchGift, which sets the turn going again. A reward path that
 * never reached switchGift would leave the pressed box standing. The delayed callbacks hold Refs
 * and test them, since the object may be gone when they run.
 */
#include "app/gifts/IntervalGiftMeta.h"

#include "app/gifts/UIDirectorIntervalGift.h"
#include "app/god/MissionTasks.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/LayoutBinding.h"
#include "app/popups/PopupCoinReward.h"
#include "app/sound/SoundManager.h"
#include "cashout/RdmCurrencyHelper.h"
#include "cashout/RdmHelper.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/text/CompositeFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutBuilder.h"
#include "meta/CoinHelper.h"

namespace Quorvin {

namespace {

// Ties a box to the layout element it is placed in, its object name and its cash icon.
struct GiftBoxKind {
    const char* place;
    const char* name;
    const char* cashIcon;
};
constexpr GiftBoxKind kPayPalBox{"GiftPPPlace", "GiftPP", "cash_paypal"};
constexpr GiftBoxKind kAmazonBox{"GiftAMPlace", "GiftAM", "cash_giftcard"};

UIDirectorIntervalGift& MakeBox(engine::World& world, LayoutBinding& layout, const GiftBoxKind& kind) {
    UIDirectorIntervalGift* box =
        UIDirectorIntervalGift::Create(world, layout.require(kind.place), kind.name, kind.cashIcon);
    if (!box) throw engine::ui::LayoutError(std::string("the gift box ") + kind.name + " could not be made");
    // Boxes stay hidden until appear activates the one whose turn it is.
    box->gameObject().SetActive(false);
    return *box;
}

} // namespace

IntervalGiftMeta* IntervalGiftMeta::Create(engine::World& world, engine::ui::Canvas& canvas) {
    return BuildOrGoWithout(world, canvas.transform(), kLayout, "IntervalGift", "gift boxes",
                            "the level plays without them", [&](LayoutBinding& layout) {
                                auto& meta = layout.root().AddComponent<IntervalGiftMeta>();
                                for (const GiftBoxKind* kind : {&kPayPalBox, &kAmazonBox}) {
                                    UIDirectorIntervalGift& box = MakeBox(world, layout, *kind);
                                    engine::Ref<IntervalGiftMeta> owner = meta.Self<IntervalGiftMeta>();
                                    engine::Ref<UIDirectorIntervalGift> pressed =
                                        box.Self<UIDirectorIntervalGift>();
                                    // The box is passed along with the press so that the handler
                                    // can tell whether it is the current one.
                                    box.onPressed = [owner, pressed] {
                                        if (owner && pressed) owner->onClickButtonGift(*pressed);
                                    };
                                    (kind == &kPayPalBox ? meta.giftPP : meta.giftAM) =
                                        box.Self<UIDirectorIntervalGift>();
                                }
                                layout.finish();
                                return &meta;
                            });
}

void IntervalGiftMeta::Start() {
    // The cycle always begins with the PayPal box, so without it nothing starts; the Amazon box is
    // optional.
    if (!giftPP) return;
    giftPP->gameObject().SetActive(false);
    if (giftAM) giftAM->gameObject().SetActive(false);
    // A countdown left from an earlier cycle would otherwise open or switch the box in the middle
    // of the new one.
    if (currentGift) currentGift->cancelCountdown();
    currentGift = giftPP;
    appear();
}

void IntervalGiftMeta::appear() {
    if (!currentGift) return;
    phase_ = Phase::Closed;
    // This reset alone makes a box pressable again, so each appearance can pay once.
    pressed_ = false;
    UIDirectorIntervalGift& gift = *currentGift;
    gift.gameObject().SetActive(true);
    gift.setTrigger(UIDirectorIntervalGift::TRIGGER_APPEAR);
    gift.playAnimation(UIDirectorIntervalGift::ANIM_CLOSE_IDLE);
    gift.showCashIcon(RdmHelper::isRdmEnabled);
    engine::Ref<IntervalGiftMeta> self = Self<IntervalGiftMeta>();
    // An unpressed box moves on by itself: this countdown leads to open, and the one started there
    // leads to switchGift.
    gift.startCountdown(kClosedSeconds, [self] {
        if (self) self->open();
    });
}

void IntervalGiftMeta::open() {
    if (!currentGift) return;
    phase_ = Phase::Open;
    UIDirectorIntervalGift& gift = *currentGift;
    gift.setTrigger(UIDirectorIntervalGift::TRIGGER_OPEN);
    gift.playAnimation(UIDirectorIntervalGift::ANIM_OPEN);
    gift.queueAnimation(UIDirectorIntervalGift::ANIM_OPEN_IDLE);
    engine::Ref<IntervalGiftMeta> self = Self<IntervalGiftMeta>();
    gift.startCountdown(kOpenSeconds, [self] {
        if (self) self->switchGift();
    });
}

void IntervalGiftMeta::switchGift() {
    if (!currentGift) return;
    phase_ = Phase::Switching;
    // Reached both from the open countdown and from the end of a reward, so a remaining countdown
    // is dropped before the box leaves.
    currentGift->cancelCountdown();
    currentGift->setTrigger(UIDirectorIntervalGift::TRIGGER_DISAPPEAR);
    currentGift->playAnimation(UIDirectorIntervalGift::ANIM_CLOSE_IDLE);
    switch_.Stop();
    switch_ = StartRoutine(SwitchLater(), "GiftSwitch");
}

engine::Routine IntervalGiftMeta::SwitchLater() {
    // The leaving box stays active during this wait and is switched off only when the other takes
    // over. If it was not pressed before, a press now still counts, and it stops this routine.
    co_await engine::WaitForSeconds(kSwitchSeconds);
    engine::Ref<UIDirectorIntervalGift> next = currentGift == giftPP ? giftAM : giftPP;
    // With one box only, that box comes round again.
    if (next && next != currentGift) {
        if (currentGift) currentGift->gameObject().SetActive(false);
        currentGift = next;
    }
    appear();
}

Currency IntervalGiftMeta::currencyOf(const UIDirectorIntervalGift& gift) const {
    // A box that is not the Amazon one counts as PayPal, also when giftAM is unset.
    return giftAM && &gift == giftAM.get() ? Currency::Amazon : Currency::PayPal;
}

// Each currency gets a key of its own, so a paid first PayPal gift does not change how the first
// Amazon gift is presented.
std::string IntervalGiftMeta::forceDirectKey(Currency currency) {
    return engine::FormatComposite(KEY_FORCE_DIRECT, {RdmCurrencyHelper::currencyName(currency)});
}

void IntervalGiftMeta::onClickButtonGift(UIDirectorIntervalGift& gift) {
    // Only the box on screen, once per appearance: a double tap, or a tap while its reward is
    // still open, pays nothing more and counts no second chest.
    if (&gift != currentGift.get() || phase_ == Phase::Hidden || pressed_) return;
    pressed_ = true;
    phase_ = Phase::Rewarding;
    gift.cancelCountdown();
    // The turn passes when the reward is over, not while it is on screen.
    switch_.Stop();
    // Counted on the press, before the payout is known, so a refused cash event still counts as an
    // opened chest.
    MissionTasks::increaseTaskProgress(MissionType::OpenChest, 1);
    if (RdmHelper::isRdmEnabled)
        payCash(currencyOf(gift));
    else
        payCoins();
}

void IntervalGiftMeta::payCash(Currency currency) {
    const char* eventName = currency == Currency::PayPal ? "GiftPP" : "GiftAM";
    engine::Ref<IntervalGiftMeta> self = Self<IntervalGiftMeta>();
    // Run for each outcome, paid or not, because the turn has to go on either way.
    auto then = [self] {
        if (self) self->switchGift();
    };
    const std::string key = forceDirectKey(currency);
    // Nonzero means that an earlier gift of this currency was paid, so the event goes out without
    // the forceDirect option.
    if (engine().securePrefs().GetInt(key, 0) != 0) {
        RdmCurrencyHelper::showCollectWithEvent(currency, eventName, [then](CashEventOutcome) { then(); });
        return;
    }
    // The first gift of a currency is presented as a plain collect; it stays so until one has
    // actually paid, so a refused first gift keeps that presentation for the next one.
    engine::Engine* game = &engine();
    RdmCollectingOption option;
    option.forceDirect = true;
    RdmCurrencyHelper::showCollectWithEvent(
        currency, eventName,
        [then, key, game](CashEventOutcome outcome) {
            if (outcome == CashEventOutcome::Paid) {
                game->securePrefs().SetInt(key, 1);
                game->securePrefs().Flush();
            }
            then();
        },
        option);
}

void IntervalGiftMeta::payCoins() {
    const int coins = engine().random().Range(kCoinsMin, kCoinsMax + 1);
    engine::Ref<IntervalGiftMeta> self = Self<IntervalGiftMeta>();
    auto then = [self] {
        if (self) self->switchGift();
    };
    if (SoundManager* sounds = SoundManager::instance()) sounds->playCheer2();
    // With a popup, this method leaves the coin total alone and the next turn waits until the
    // popup closes.
    if (PopupCoinReward* popup = CanvasGlobal::showPopupCoinReward(coins)) {
        popup->setOnClosedListener(then);
        return;
    }
    // No popup to show them: the coins are still the player's.
    CoinHelper::update(engine().securePrefs(), coins);
    then();
}

} // namespace Quorvin
