/*
 * Turns a cash event into a payment and its display: it asks the reward SDK whether and how to
 * pay, credits through CashLedger, then shows a reward card or updates the cash counters. The pick
 * condition sets the order: ad pays from the card's callback, direct pays before the card opens,
 * doubleRule pays once before and once more from the callback, and nopop pays with no card. The
 * caller's completion is shared by all paths and runs at most once.
 */
#include "cashout/RdmCurrencyHelper.h"

#include "app/cash/UIDirectorCash.h"
#include "app/popups/CanvasGlobal.h"
#include "app/popups/PopupCardReward.h"
#include "cashout/CashLedger.h"
#include "cashout/RdmHelper.h"
#include "engine/Log.h"
#include "platform/DevKillPoint.h"
#include "rdm/RdmApi.h"

#include <memory>

namespace Quorvin {

namespace {

constexpr int kFlyInIcons = 15;

using RdmNS::CanShowResult;
using RdmNS::PickCondition;

std::string_view PickName(PickCondition condition) {
    switch (condition) {
    case PickCondition::ad:
        return "ad";
    case PickCondition::direct:
        return "direct";
    case PickCondition::doubleRule:
        return "doubleRule";
    case PickCondition::nopop:
        return "nopop";
    }
    return "unknown";
}

// Pays a taken reward through the cash journal; a crash test may stop the game right after it.
bool Credit(const CanShowResult& result, const std::string& eventName) {
    const bool paid = CashLedger::credit(result, eventName);
    // Reached only after a successful credit, so a refused payment does not trigger it.
    if (paid) DevKillPoint::Reach(DevKillPoint::kCardCredited);
    return paid;
}

// Without a global canvas no card counts as shown.
bool CardShown() {
    CanvasGlobal* global = CanvasGlobal::instance();
    return global && global->isAlreadyShown<PopupCardReward>();
}

// Runs the caller's completion at most once, however many paths reach it.
class Completion {
public:
    // The function sits behind a shared pointer because the card's callbacks hold copies of this
    // object; using one copy spends them all.
    explicit Completion(std::function<void(CashEventOutcome)> done)
        : done_(std::make_shared<std::function<void(CashEventOutcome)>>(std::move(done))) {}
    void operator()(CashEventOutcome outcome) const {
        // The function is taken out and the slot cleared before the call, so a completion that
        // leads back here finds nothing to run. The explicit null is needed because a moved-from
        // std::function has no guaranteed content.
        auto done = std::move(*done_);
        *done_ = nullptr;
        if (done) done(outcome);
    }

private:
    std::shared_ptr<std::function<void(CashEventOutcome)>> done_;
};

// The paths that pay at once (direct, double): the credit, then the card, or with none to show
// (another card is up, or it cannot open) the event ends here and null is returned.
PopupCardReward* CreditAndOpenCard(const CanShowResult& result, const std::string& event, Currency currency,
                                   double value, const Completion& complete) {
    // Another card does not stop the payment on these paths; it only means that no new one is
    // opened.
    const bool another = CardShown();
    // Paying before opening means that the reward is already the player's when the card appears,
    // however the card ends.
    if (!Credit(result, event)) {
        complete(CashEventOutcome::Failed);
        return nullptr;
    }
    PopupCardReward* card = another ? nullptr : CanvasGlobal::showPopupCardReward();
    if (!card) {
        // With no card to show the counter still counts; beside another card, nothing shows.
        if (!another) RdmCurrencyHelper::showCollectNonFx(currency, value);
        complete(CashEventOutcome::Paid);
    }
    return card;
}

} // namespace

// The reward is checked in full before any payment, and each refusal completes with Failed. With a
// card, the completion waits for the card's second callback, so it can run long after this call
// has returned.
void RdmCurrencyHelper::showCollectWithEvent(Currency currency, std::string_view eventName,
                                             std::function<void(CashEventOutcome)> onComplete,
                                             std::optional<RdmCollectingOption> option) {
    const Completion complete(std::move(onComplete));
    const std::string_view name = currencyName(currency);
    if (!RdmHelper::isRdmEnabled || name.empty()) {
        complete(CashEventOutcome::Failed);
        return;
    }
    CanShowResult result = RdmNS::RdmApi::ShowCollectWithEvent(name, eventName);
    // Overrides only how the reward is paid; a refusal by the SDK still stands below.
    if (option && option->forceDirect) result.pickCondition = PickCondition::direct;
    engine::Log::Info("showCollectWithEvent: eventName = {}, currency = {}, condition = {}, canShow = {}",
                      eventName, result.currency, PickName(result.pickCondition),
                      result.canShow ? "True" : "False");
    if (!result.canShow) {
        engine::Log::Info("fail to pop.reason is:{}", result.reason);
        complete(CashEventOutcome::Failed);
        return;
    }
    // The card shows, and the counters count, what the journal pays: whole cents.
    const int64_t cents = CashLedger::centsDown(result.value);
    if (cents <= 0) {
        engine::Log::Info("fail to pop.reason is:value under a cent ({})", result.value);
        complete(CashEventOutcome::Failed);
        return;
    }
    // Derived from the cents, not from the SDK's value, so 12 cents show as exactly 0.12.
    const double value = static_cast<double>(cents) / 100;
    // A copy, because the card's callbacks need the name after the caller's view may be gone.
    const std::string event(eventName);
    switch (result.pickCondition) {
    case PickCondition::ad: {
        // Nothing has been paid yet, so having no card is a failure here, while on the direct and
        // double paths it still ends as Paid.
        PopupCardReward* card = CardShown() ? nullptr : CanvasGlobal::showPopupCardReward();
        if (!card) {
            complete(CashEventOutcome::Failed);
            return;
        }
        // Shared by both callbacks: the first records whether the credit went through, the second
        // reports Paid or Declined from it.
        auto paid = std::make_shared<bool>(false);
        card->setData(
            value, currency, PickCondition::ad,
            [result, event, currency, value, paid](engine::Vec3 at) {
                *paid = Credit(result, event);
                if (*paid) showCollectFx(currency, at, value);
            },
            [complete, paid] { complete(*paid ? CashEventOutcome::Paid : CashEventOutcome::Declined); });
        return;
    }
    case PickCondition::direct: {
        PopupCardReward* card = CreditAndOpenCard(result, event, currency, value, complete);
        if (!card) return;
        // The money is already credited, so these callbacks only animate and report; neither may
        // credit again.
        card->setData(
            value, currency, PickCondition::direct,
            [currency, value](engine::Vec3 at) { showCollectFx(currency, at, value); },
            [complete] { complete(CashEventOutcome::Paid); });
        return;
    }
    case PickCondition::doubleRule: {
        PopupCardReward* card = CreditAndOpenCard(result, event, currency, value, complete);
        if (!card) return;
        // Tells the second callback whether the first one has already animated the counter.
        auto watched = std::make_shared<bool>(false);
        card->setData(
            value, currency, PickCondition::doubleRule,
            [result, event, currency, value, watched](engine::Vec3 at) {
                *watched = true;
                // The second half is paid as the first was; were it refused, only the first flies.
                const bool second = Credit(result, event);
                // One animation covers both payments: with 0.12 each, 0.24 flies in, or 0.12 when
                // the second credit is refused.
                showCollectFx(currency, at, second ? 2 * value : value);
            },
            [complete, currency, value, watched] {
                complete(CashEventOutcome::Paid);
                // If the first callback never ran, the first payment has not been shown yet, so
                // the counter is updated here without icons.
                if (!*watched) showCollectNonFx(currency, value);
            });
        return;
    }
    case PickCondition::nopop:
        if (!Credit(result, event)) {
            complete(CashEventOutcome::Failed);
            return;
        }
        showCollectNonFx(currency, value);
        complete(CashEventOutcome::Paid);
        return;
    }
    // Reached only by a value outside the four conditions, since each case returns; nothing is
    // paid.
    engine::Log::Warning("unknow pick condition {}", static_cast<int>(result.pickCondition));
    complete(CashEventOutcome::Failed);
}

// The empty name marks a currency without cash; callers here test for it before they ask the SDK.
std::string_view RdmCurrencyHelper::currencyName(Currency currency) {
    switch (currency) {
    case Currency::PayPal:
        return "PayPal";
    case Currency::Amazon:
        return "Amazon";
    default:
        return {};
    }
}

// Returns 0 both for an empty balance and when cash-out is off or the currency has no name, so 0
// alone does not tell them apart.
double RdmCurrencyHelper::cashOf(Currency currency) {
    const std::string_view name = currencyName(currency);
    if (!RdmHelper::isRdmEnabled || name.empty()) return 0;
    return RdmNS::RdmApi::GetCash(name);
}

double RdmCurrencyHelper::cashPP() {
    return cashOf(Currency::PayPal);
}

double RdmCurrencyHelper::cashAM() {
    return cashOf(Currency::Amazon);
}

// Only the paid currency's counter animates; the other one is just refreshed. A missing counter
// skips the icons but not that refresh, and other currencies do nothing.
void RdmCurrencyHelper::showCollectFx(Currency currency, engine::Vec3, double value) {
    // The icons start where the counter's canvas says, whatever the caller's position.
    if (currency == Currency::PayPal) {
        if (UIDirectorCashPP* counter = UIDirectorCashPP::instance())
            counter->showCollectingFx(counter->spawnPosition(), value, kFlyInIcons);
        UIDirectorCashAM::refreshAll();
    } else if (currency == Currency::Amazon) {
        if (UIDirectorCashAM* counter = UIDirectorCashAM::instance())
            counter->showCollectingFx(counter->spawnPosition(), value, kFlyInIcons);
        UIDirectorCashPP::refreshAll();
    }
}

void RdmCurrencyHelper::showCollectNonFx(Currency currency, double value) {
    if (currency == Currency::PayPal) {
        if (UIDirectorCashPP* counter = UIDirectorCashPP::instance()) counter->showCollectNonFx(value);
        UIDirectorCashAM::refreshAll();
    } else if (currency == Currency::Amazon) {
        if (UIDirectorCashAM* counter = UIDirectorCashAM::instance()) counter->showCollectNonFx(value);
        UIDirectorCashPP::refreshAll();
    }
}

} // namespace Quorvin
