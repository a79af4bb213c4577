#include "cashout/CashOutOrders.h"

#include "cashout/CashLedger.h"
#include "cashout/CashOutHelper.h"
#include "cashout/CashOutRules.h"
#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"
#include "platform/DevKillPoint.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmCallbackManager.h"
#include "rdm/RdmSdk.h"

#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace Quorvin {
namespace {

using Answer = CashOutOrders::Answer;
using Outcome = CashOutOrders::Outcome;

std::string OrdersItemMarkerKey(Currency currency, int index) {
    return CashOutHelper::itemKey(CashOutOrders::KEY_ITEM_SUBMITTING, currency, index);
}
std::string Orders24hMarkerKey(Currency currency) {
    return CashOutHelper::key24h(CashOutOrders::KEY_24H_SUBMITTING, currency);
}

std::optional<Currency> OrdersCurrencyOf(std::string_view name) {
    if (name == "PayPal") return Currency::PayPal;
    if (name == "Amazon") return Currency::Amazon;
    return std::nullopt;
}

bool OrdersRefuse(const CashOutOrders::Done& done, std::string_view what, const std::string& why) {
    engine::Log::Info("cash-out: the order of {} is not sent: {}", what, why);
    if (done) done({Outcome::NotSent, why, {}, 0, 0});
    return false;
}

// Why the SDK cannot take a new order now, if it cannot: one on its way, or an earlier one whose
// answer was lost, which is sent again now so that it settles.
std::optional<std::string> OrdersSdkBusy() {
    RdmNS::RdmSdk* sdk = RdmNS::RdmSdk::instance.get();
    if (!sdk || !sdk->rdmCallbackManager) return std::nullopt;
    if (sdk->rdmCallbackManager->IsSending()) return "another order is on its way";
    if (!sdk->rdmCallbackManager->UnsettledCurrency()) return std::nullopt;
    sdk->rdmCallbackManager->SettleUnsettled();
    return "an earlier order is being settled first";
}

// The marker: the journal's next sequence when the order left, and the SDK's name of the item.
void OrdersMark(engine::PrefStore& secure, const std::string& key, std::string_view itemName) {
    secure.SetString(key, fmt::format("{}|{}", secure.GetLong(CashLedger::KEY_NEXT, 1), itemName));
    secure.Flush();
}

struct OrdersMarker {
    int64_t journalSeq = 0;
    std::string itemName;
};
std::optional<OrdersMarker> OrdersReadMarker(std::string_view text) {
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    OrdersMarker m;
    const auto [end, error] = std::from_chars(text.data(), text.data() + bar, m.journalSeq);
    if (error != std::errc{} || end != text.data() + bar) return std::nullopt;
    m.itemName = text.substr(bar + 1);
    return m;
}

// Whether the journal holds the order's debit made after the marker and not cancelled since:
// then the server accepted it before the game died.
bool OrdersDebitJournaled(const engine::PrefStore& secure, const OrdersMarker& marker,
                          std::string_view currency) {
    const std::vector<CashLedger::Entry> entries = CashLedger::entries(secure);
    for (const CashLedger::Entry& debit : entries) {
        if (debit.seq < marker.journalSeq || debit.currency != currency || debit.cents >= 0 ||
            debit.event != "order " + marker.itemName)
            continue;
        const std::string cancelled = CashLedger::CANCELLED + std::to_string(debit.seq);
        bool wasCancelled = false;
        for (const CashLedger::Entry& e : entries)
            wasCancelled = wasCancelled || e.event == cancelled;
        if (!wasCancelled) return true;
    }
    return false;
}

void OrdersFinishItem(engine::PrefStore& secure, Currency currency, int index) {
    // The marker goes in the commit that starts Delivery.
    secure.DeleteKey(OrdersItemMarkerKey(currency, index));
    CashOutHelper::setDataOnRedeemAnItem(secure, currency, index, RdmNS::RdmApi::GetShowAdNumber());
}

void OrdersFinish24h(engine::PrefStore& secure, Currency currency) {
    // The window's facts first, the state last with the marker's end: a crash between them
    // leaves the marker, and the next start finishes again.
    CashOutHelper::setDateStartPending24h(secure, currency);
    CashOutHelper::setWatchedAdsOnStart24hPending(secure, currency, RdmNS::RdmApi::GetShowAdNumber());
    secure.DeleteKey(Orders24hMarkerKey(currency));
    CashOutHelper::setRdm24hStatus(secure, currency, Rdm24hStatus::Pending);
}

Outcome OrdersOutcomeOf(long code) {
    return code == RdmNS::RdmCallbackManager::kRefused ? Outcome::Refused : Outcome::NotSent;
}

// A marker found at start: finished when the journal shows the server took the order, else gone.
void OrdersRecover(engine::PrefStore& secure, const std::string& key, Currency currency,
                   const std::function<void()>& finish) {
    const std::optional<OrdersMarker> marker = OrdersReadMarker(secure.GetString(key));
    if (marker && OrdersDebitJournaled(secure, *marker, CashOutHelper::currencyName(currency))) {
        engine::Log::Warning(
            "cash-out: the order under {} was accepted before the game stopped; it moves on now", key);
        finish();
        return;
    }
    engine::Log::Warning(
        "cash-out: the order under {} had no answer before the game stopped; shown as not sent", key);
    secure.DeleteKey(key);
    secure.Flush();
}

} // namespace

bool CashOutOrders::isSubmittingItem(const engine::PrefStore& secure, Currency currency, int index) {
    return secure.HasKey(OrdersItemMarkerKey(currency, index));
}

bool CashOutOrders::isSubmitting24h(const engine::PrefStore& secure, Currency currency) {
    return secure.HasKey(Orders24hMarkerKey(currency));
}

bool CashOutOrders::submitItem(engine::PrefStore& secure, Currency currency, int index,
                               const RdmNS::RdmItem& item, std::string_view email, std::string_view account,
                               Done done) {
    const std::string what = fmt::format("{} item {}", CashOutHelper::currencyName(currency), index);
    if (RdmNS::RdmApi::GetRdmStatus() != RdmNS::RdmStatus::RDM_OPEN)
        return OrdersRefuse(done, what, "cash-out is not open");
    if (CashOutHelper::getRdmItemStatus(secure, currency, index) != RdmItemStatus::Redeem)
        return OrdersRefuse(done, what, "it is ordered already");
    if (isSubmittingItem(secure, currency, index)) return OrdersRefuse(done, what, "its order is on its way");
    if (!CashOutRules::canRedeem(RdmNS::RdmApi::GetCash(CashOutHelper::currencyName(currency)), item))
        return OrdersRefuse(done, what, "the balance does not cover it");
    if (const auto busy = OrdersSdkBusy()) return OrdersRefuse(done, what, *busy);

    OrdersMark(secure, OrdersItemMarkerKey(currency, index), item.name);
    DevKillPoint::Reach(DevKillPoint::kOrderMarked);
    RdmNS::RdmApi::SendReviewByItem(
        email, account, item,
        [&secure, currency, index, done](const std::string& reviewId, int timestamp) {
            DevKillPoint::Reach(DevKillPoint::kOrderAccepted);
            OrdersFinishItem(secure, currency, index);
            if (done) done({Outcome::Accepted, {}, reviewId, timestamp, 0});
        },
        [&secure, currency, index, done](long code, const std::string& message) {
            secure.DeleteKey(OrdersItemMarkerKey(currency, index));
            secure.Flush();
            if (done) done({OrdersOutcomeOf(code), message, {}, 0, code});
        });
    return true;
}

bool CashOutOrders::submit24h(engine::PrefStore& secure, Currency currency, Done done) {
    const std::string name = CashOutHelper::currencyName(currency);
    const std::string what = name + " 24-hour cash-out";
    if (RdmNS::RdmApi::GetRdmStatus() != RdmNS::RdmStatus::RDM_OPEN)
        return OrdersRefuse(done, what, "cash-out is not open");
    if (CashOutHelper::getRdm24hStatus(secure, currency) != Rdm24hStatus::Redeem)
        return OrdersRefuse(done, what, "it is not open to redeem");
    if (isSubmitting24h(secure, currency)) return OrdersRefuse(done, what, "its order is on its way");
    const std::optional<std::string> email = CashOutHelper::getEmailFor24hRedeem(secure, currency);
    if (!email || email->empty()) return OrdersRefuse(done, what, "no account is stored");
    const double balance = RdmNS::RdmApi::GetCash(name);
    if (CashLedger::centsDown(balance) <= 0) return OrdersRefuse(done, what, "the balance is $0");
    if (const auto busy = OrdersSdkBusy()) return OrdersRefuse(done, what, *busy);

    CashOutHelper::setAmountCashOut24h(secure, currency, balance);
    OrdersMark(secure, Orders24hMarkerKey(currency), ALL_AMOUNT);
    DevKillPoint::Reach(DevKillPoint::kOrderMarked);
    RdmNS::RdmApi::SendReviewWithAllAmount(
        *email, *email, name,
        [&secure, currency, done](const std::string& reviewId, int timestamp) {
            DevKillPoint::Reach(DevKillPoint::kOrderAccepted);
            OrdersFinish24h(secure, currency);
            if (done) done({Outcome::Accepted, {}, reviewId, timestamp, 0});
        },
        [&secure, currency, done](long code, const std::string& message) {
            secure.DeleteKey(Orders24hMarkerKey(currency));
            secure.Flush();
            if (done) done({OrdersOutcomeOf(code), message, {}, 0, code});
        });
    return true;
}

void CashOutOrders::attach(RdmNS::RdmSdk& sdk, engine::PrefStore& secure) {
    for (const std::string& key : secure.Keys()) {
        if (key.starts_with(KEY_24H_SUBMITTING)) {
            if (const auto currency =
                    OrdersCurrencyOf(key.substr(std::string_view(KEY_24H_SUBMITTING).size())))
                OrdersRecover(secure, key, *currency,
                              [&secure, c = *currency] { OrdersFinish24h(secure, c); });
            continue;
        }
        if (!key.starts_with(KEY_ITEM_SUBMITTING)) continue;
        for (const Currency currency : {Currency::PayPal, Currency::Amazon}) {
            const std::string prefix = KEY_ITEM_SUBMITTING + CashOutHelper::currencyName(currency);
            int index = -1;
            const std::string_view digits = std::string_view(key).substr(std::min(prefix.size(), key.size()));
            if (!key.starts_with(prefix) ||
                std::from_chars(digits.data(), digits.data() + digits.size(), index).ptr !=
                    digits.data() + digits.size())
                continue;
            OrdersRecover(secure, key, currency,
                          [&secure, currency, index] { OrdersFinishItem(secure, currency, index); });
        }
    }
    if (!sdk.rdmCallbackManager) return;
    // An order whose first answer was lost, accepted when the SDK sent it again.
    sdk.rdmCallbackManager->onSettled = [&secure](const RdmNS::RdmItem& item, const std::string&, int) {
        const std::optional<Currency> currency = OrdersCurrencyOf(item.currency);
        if (!currency) return;
        if (item.name == ALL_AMOUNT) {
            if (CashOutHelper::getRdm24hStatus(secure, *currency) == Rdm24hStatus::Redeem)
                OrdersFinish24h(secure, *currency);
            return;
        }
        const auto items = RdmNS::RdmApi::GetAllItems(item.currency);
        for (int index = 0; items && index < int(items->size()); ++index)
            if ((*items)[size_t(index)].name == item.name &&
                CashOutHelper::getRdmItemStatus(secure, *currency, index) == RdmItemStatus::Redeem) {
                engine::Log::Info("cash-out: the settled order of {} moves on", item.name);
                OrdersFinishItem(secure, *currency, index);
                return;
            }
    };
}

} // namespace Quorvin
