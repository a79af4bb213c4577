#pragma once

#include "cashout/CashOutClock.h"
#include "cashout/RdmOrderStatus.h"
#include "meta/Currency.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// Everything the game remembers about cash-out orders, one operation per fact, each reading or
// writing one key of the secure store (the Amazon introduction flag: the plain store) and
// flushing at once. Nothing is cached: every read goes to the store. Dates are written as the
// clock's now; a date key that is missing, or holds text that is no date (logged), reads as its
// own missing value: the minimum date, or now where the key says so.
class CashOutHelper {
public:
    using TimePoint = CashOutClock::TimePoint;

    // "PayPal" or "Amazon", as keys and the SDK name the cash currencies.
    static std::string currencyName(Currency currency);
    // The key of an item order's fact: pattern, currency name and index, nothing between them.
    static std::string itemKey(std::string_view pattern, Currency currency, int index);
    static std::string key24h(std::string_view pattern, Currency currency);

    // Item orders.
    static void setDataOnRedeemAnItem(engine::PrefStore& secure, Currency currency, int index,
                                      int videoCounter);
    static RdmItemStatus getRdmItemStatus(const engine::PrefStore& secure, Currency currency, int index);
    static void setRdmItemStatus(engine::PrefStore& secure, Currency currency, int index,
                                 RdmItemStatus status);
    static TimePoint getDateRedeemed(const engine::PrefStore& secure, Currency currency, int index);
    static void setDateRedeemed(engine::PrefStore& secure, Currency currency, int index);
    static TimePoint getDateStartDelivery(const engine::PrefStore& secure, Currency currency, int index);
    static void setDateStartDelivery(engine::PrefStore& secure, Currency currency, int index);
    static TimePoint getDateStartOrder(const engine::PrefStore& secure, Currency currency, int index);
    static void setDateStartOrder(engine::PrefStore& secure, Currency currency, int index);
    static int getWatchedAdsOnStartOrder(const engine::PrefStore& secure, Currency currency, int index);
    static void setWatchedAdsOnStartOrder(engine::PrefStore& secure, Currency currency, int index,
                                          int numAds);
    static int getWatchedAdsOnStartDelivery(const engine::PrefStore& secure, Currency currency, int index);
    static void setWatchedAdsOnStartDelivery(engine::PrefStore& secure, Currency currency, int index,
                                             int numAds);
    static int getWatchedAdsOnStartStatusLogin(const engine::PrefStore& secure, Currency currency, int index);
    static void setWatchedAdsOnStartStatusLogin(engine::PrefStore& secure, Currency currency, int index,
                                                int numAds);
    static TimePoint getLastDateLoggedInStatusLogin(const engine::PrefStore& secure, Currency currency,
                                                    int index);
    static void setLastDateLoggedInStatusLogin(engine::PrefStore& secure, Currency currency, int index);
    static int getDayCountLoggedInStatusLogin(const engine::PrefStore& secure, Currency currency, int index);
    static void setDayCountLoggedInStatusLogin(engine::PrefStore& secure, Currency currency, int index,
                                               int day);

    // The 24-hour cash-out.
    static Rdm24hStatus getRdm24hStatus(const engine::PrefStore& secure, Currency currency);
    static void setRdm24hStatus(engine::PrefStore& secure, Currency currency, Rdm24hStatus status);
    // The stored start of the redeem window. With none stored: PayPal opens its window now (state
    // Redeem, start and server-time mark written); Amazon writes nothing. Both return now then.
    static TimePoint getDateStart24hRedeem(engine::PrefStore& secure, Currency currency);
    static void setDateStart24hRedeem(engine::PrefStore& secure, Currency currency);
    static std::string getKeySTimestampStart24hRedeem(Currency currency);
    static void setAccountEmailFor24hRedeem(engine::PrefStore& secure, Currency currency,
                                            std::string_view email);
    static std::optional<std::string> getEmailFor24hRedeem(const engine::PrefStore& secure,
                                                           Currency currency);
    static void setDateStartPending24h(engine::PrefStore& secure, Currency currency);
    static TimePoint getDateStartPending24h(const engine::PrefStore& secure, Currency currency);
    static std::string getKeySTimestampStartPending24h(Currency currency);
    static void setWatchedAdsOnStart24hPending(engine::PrefStore& secure, Currency currency, int numAds);
    static int getWatchedAdsOnStart24hPending(const engine::PrefStore& secure, Currency currency);
    static void setDateStartProcessing24h(engine::PrefStore& secure, Currency currency);
    static TimePoint getDateStartProcessing24h(const engine::PrefStore& secure, Currency currency);
    static void setWatchedAdsOnStart24hProcessing(engine::PrefStore& secure, Currency currency, int numAds);
    static int getWatchedAdsOnStart24hProcessing(const engine::PrefStore& secure, Currency currency);
    static void setDateStartSuccessful24h(engine::PrefStore& secure, Currency currency);
    static TimePoint getDateStartSuccessful24h(const engine::PrefStore& secure, Currency currency);
    static void setAmountCashOut24h(engine::PrefStore& secure, Currency currency, double amount);
    static double getAmountCashOut24h(const engine::PrefStore& secure, Currency currency);
    static void setWatchedAdsOnStartStatusLogin24h(engine::PrefStore& secure, Currency currency, int numAds);
    static int getWatchedAdsOnStartStatusLogin24h(const engine::PrefStore& secure, Currency currency);
    static void setLastDateLoggedInStatusLogin24h(engine::PrefStore& secure, Currency currency);
    static TimePoint getLastDateLoggedInStatusLogin24h(const engine::PrefStore& secure, Currency currency);
    static void setDayCountLoggedInStatusLogin24h(engine::PrefStore& secure, Currency currency, int day);
    static int getDayCountLoggedInStatusLogin24h(const engine::PrefStore& secure, Currency currency);

    // "introduce_24h_am" in the plain store: -1 not yet, 0 may be introduced, 1 introduced.
    static void enableIntroducing24hAM(engine::PrefStore& plain);
    static bool canIntroduce24hAM(const engine::PrefStore& plain);
    static void set24hAMIntroduced(engine::PrefStore& plain);
    static bool is24hAMIntroduced(const engine::PrefStore& plain);

    // Countdown texts of total hours, minutes and seconds: "27:03:09" and "27h 03m 09s"; a
    // negative duration shows as zeros.
    static std::string exchangeSecondsToFormattedTime(double seconds);
    static std::string exchangeSecondsToFormattedTime2(double seconds);
};

} // namespace Quorvin
