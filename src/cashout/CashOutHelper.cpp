#include "cashout/CashOutHelper.h"

#include "cashout/ServerTimeHelper.h"
#include "engine/Log.h"
#include "engine/prefs/PrefStore.h"

#include <cmath>
#include <fmt/format.h>

namespace Quorvin {
namespace {

using TimePoint = CashOutHelper::TimePoint;

constexpr const char* kItemStatus = "rdm_item_status";
constexpr const char* kDateStartDelivery = "rdm_date_start_delivery";
constexpr const char* kAdsOnDelivery = "rdm_num_ads_on_delivery";
constexpr const char* kDateStartOrder = "rdm_date_start_order";
constexpr const char* kAdsOnOrder = "rdm_num_ads_on_order";
constexpr const char* kDateRedeemed = "rdm_date_redeemed";
constexpr const char* kAdsOnLogin = "rdm_num_ads_on_status_login";
constexpr const char* kLastDateLogin = "last_date_status_login";
constexpr const char* kDaysLogin = "day_loggedin_status_login";
constexpr const char* k24hStatus = "rdm_24h_status";
constexpr const char* k24hRedeemStart = "date_start24h_redeemed";
constexpr const char* k24hRedeemStime = "date_start24h_redeemed_stime";
constexpr const char* k24hEmail = "24h_redeem_email";
constexpr const char* k24hPendingStart = "date_start24h_pending";
constexpr const char* k24hPendingStime = "date_start24h_pending_stime";
constexpr const char* k24hAdsOnPending = "rdm_num_ads_on_24h_pending";
constexpr const char* k24hProcessingStart = "date_start24h_processing";
constexpr const char* k24hAdsOnProcessing = "rdm_num_ads_on_24h_processing";
constexpr const char* k24hSuccessfulStart = "date_start24h_successfull";
constexpr const char* k24hAmount = "amount_cashout_24h";
constexpr const char* k24hAdsOnLogin = "rdm_num_ads_on_status_login_24";
constexpr const char* k24hLastDateLogin = "last_date_status_login_24";
constexpr const char* k24hDaysLogin = "day_loggedin_status_login_24";
constexpr const char* kIntroduce24hAM = "introduce_24h_am";

// A stored date, or `missing` when there is none or its text is no date (logged: someone or
// something else wrote it).
TimePoint CashOutReadDate(const engine::PrefStore& secure, const std::string& key, TimePoint missing) {
    if (!secure.HasKey(key)) return missing;
    if (const auto parsed = CashOutClock::parseUtc(secure.GetString(key))) return *parsed;
    engine::Log::Warning("cash-out: the date under {} does not read; taken as missing", key);
    return missing;
}

void CashOutWriteNow(engine::PrefStore& secure, const std::string& key) {
    secure.SetString(key, CashOutClock::formatUtc(CashOutClock::now()));
    secure.Flush();
}

void CashOutWriteInt(engine::PrefStore& store, const std::string& key, int value) {
    store.SetInt(key, value);
    store.Flush();
}

std::string CashOutCountdown(double seconds, const char* format) {
    const long long total = seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(seconds) : 0;
    return fmt::format(fmt::runtime(format), total / 3600, total / 60 % 60, total % 60);
}

} // namespace

std::string CashOutHelper::currencyName(Currency currency) {
    return currency == Currency::Amazon ? "Amazon" : currency == Currency::PayPal ? "PayPal" : "";
}

std::string CashOutHelper::itemKey(std::string_view pattern, Currency currency, int index) {
    return fmt::format("{}{}{}", pattern, currencyName(currency), index);
}

std::string CashOutHelper::key24h(std::string_view pattern, Currency currency) {
    return fmt::format("{}{}", pattern, currencyName(currency));
}

// --- Item orders ---------------------------------------------------------------------------------

void CashOutHelper::setDataOnRedeemAnItem(engine::PrefStore& secure, Currency currency, int index,
                                          int videoCounter) {
    // One commit: the order is in Delivery with its start and baseline, or not at all.
    secure.SetString(itemKey(kDateStartDelivery, currency, index),
                     CashOutClock::formatUtc(CashOutClock::now()));
    secure.SetInt(itemKey(kAdsOnDelivery, currency, index), videoCounter);
    secure.SetInt(itemKey(kItemStatus, currency, index), int(RdmItemStatus::Delivery));
    secure.Flush();
}

RdmItemStatus CashOutHelper::getRdmItemStatus(const engine::PrefStore& secure, Currency currency, int index) {
    const int value = secure.GetInt(itemKey(kItemStatus, currency, index), 0);
    if (value < 0 || value > int(RdmItemStatus::Disappeared)) {
        engine::Log::Warning("cash-out: item status {} of {}{} is no state; read as Redeem", value,
                             currencyName(currency), index);
        return RdmItemStatus::Redeem;
    }
    return RdmItemStatus(value);
}

void CashOutHelper::setRdmItemStatus(engine::PrefStore& secure, Currency currency, int index,
                                     RdmItemStatus status) {
    CashOutWriteInt(secure, itemKey(kItemStatus, currency, index), int(status));
}

TimePoint CashOutHelper::getDateRedeemed(const engine::PrefStore& secure, Currency currency, int index) {
    return CashOutReadDate(secure, itemKey(kDateRedeemed, currency, index), CashOutClock::minDate());
}
void CashOutHelper::setDateRedeemed(engine::PrefStore& secure, Currency currency, int index) {
    CashOutWriteNow(secure, itemKey(kDateRedeemed, currency, index));
}

TimePoint CashOutHelper::getDateStartDelivery(const engine::PrefStore& secure, Currency currency, int index) {
    return CashOutReadDate(secure, itemKey(kDateStartDelivery, currency, index), CashOutClock::minDate());
}
void CashOutHelper::setDateStartDelivery(engine::PrefStore& secure, Currency currency, int index) {
    CashOutWriteNow(secure, itemKey(kDateStartDelivery, currency, index));
}

TimePoint CashOutHelper::getDateStartOrder(const engine::PrefStore& secure, Currency currency, int index) {
    return CashOutReadDate(secure, itemKey(kDateStartOrder, currency, index), CashOutClock::minDate());
}
void CashOutHelper::setDateStartOrder(engine::PrefStore& secure, Currency currency, int index) {
    CashOutWriteNow(secure, itemKey(kDateStartOrder, currency, index));
}

int CashOutHelper::getWatchedAdsOnStartOrder(const engine::PrefStore& secure, Currency currency, int index) {
    return secure.GetInt(itemKey(kAdsOnOrder, currency, index), -1);
}
void CashOutHelper::setWatchedAdsOnStartOrder(engine::PrefStore& secure, Currency currency, int index,
                                              int numAds) {
    CashOutWriteInt(secure, itemKey(kAdsOnOrder, currency, index), numAds);
}

int CashOutHelper::getWatchedAdsOnStartDelivery(const engine::PrefStore& secure, Currency currency,
                                                int index) {
    return secure.GetInt(itemKey(kAdsOnDelivery, currency, index), -1);
}
void CashOutHelper::setWatchedAdsOnStartDelivery(engine::PrefStore& secure, Currency currency, int index,
                                                 int numAds) {
    CashOutWriteInt(secure, itemKey(kAdsOnDelivery, currency, index), numAds);
}

int CashOutHelper::getWatchedAdsOnStartStatusLogin(const engine::PrefStore& secure, Currency currency,
                                                   int index) {
    return secure.GetInt(itemKey(kAdsOnLogin, currency, index), -1);
}
void CashOutHelper::setWatchedAdsOnStartStatusLogin(engine::PrefStore& secure, Currency currency, int index,
                                                    int numAds) {
    CashOutWriteInt(secure, itemKey(kAdsOnLogin, currency, index), numAds);
}

TimePoint CashOutHelper::getLastDateLoggedInStatusLogin(const engine::PrefStore& secure, Currency currency,
                                                        int index) {
    return CashOutReadDate(secure, itemKey(kLastDateLogin, currency, index), CashOutClock::now());
}
void CashOutHelper::setLastDateLoggedInStatusLogin(engine::PrefStore& secure, Currency currency, int index) {
    CashOutWriteNow(secure, itemKey(kLastDateLogin, currency, index));
}

int CashOutHelper::getDayCountLoggedInStatusLogin(const engine::PrefStore& secure, Currency currency,
                                                  int index) {
    return secure.GetInt(itemKey(kDaysLogin, currency, index), 0);
}
void CashOutHelper::setDayCountLoggedInStatusLogin(engine::PrefStore& secure, Currency currency, int index,
                                                   int day) {
    CashOutWriteInt(secure, itemKey(kDaysLogin, currency, index), day);
}

// --- The 24-hour cash-out ------------------------------------------------------------------------

Rdm24hStatus CashOutHelper::getRdm24hStatus(const engine::PrefStore& secure, Currency currency) {
    const int value = secure.GetInt(key24h(k24hStatus, currency), 0);
    if (value < 0 || value > int(Rdm24hStatus::Disappeared)) {
        engine::Log::Warning("cash-out: 24-hour status {} of {} is no state; read as NotStarted", value,
                             currencyName(currency));
        return Rdm24hStatus::NotStarted;
    }
    return Rdm24hStatus(value);
}
void CashOutHelper::setRdm24hStatus(engine::PrefStore& secure, Currency currency, Rdm24hStatus status) {
    CashOutWriteInt(secure, key24h(k24hStatus, currency), int(status));
}

TimePoint CashOutHelper::getDateStart24hRedeem(engine::PrefStore& secure, Currency currency) {
    const std::string key = key24h(k24hRedeemStart, currency);
    if (secure.HasKey(key)) return CashOutReadDate(secure, key, CashOutClock::now());
    // The first look at the PayPal window opens it.
    if (currency == Currency::PayPal) {
        setRdm24hStatus(secure, currency, Rdm24hStatus::Redeem);
        setDateStart24hRedeem(secure, currency);
    }
    return CashOutClock::now();
}
void CashOutHelper::setDateStart24hRedeem(engine::PrefStore& secure, Currency currency) {
    CashOutWriteNow(secure, key24h(k24hRedeemStart, currency));
    ServerTimeHelper::markTimestamp(secure, getKeySTimestampStart24hRedeem(currency));
}
std::string CashOutHelper::getKeySTimestampStart24hRedeem(Currency currency) {
    return key24h(k24hRedeemStime, currency);
}

void CashOutHelper::setAccountEmailFor24hRedeem(engine::PrefStore& secure, Currency currency,
                                                std::string_view email) {
    secure.SetString(key24h(k24hEmail, currency), email);
    secure.Flush();
}
std::optional<std::string> CashOutHelper::getEmailFor24hRedeem(const engine::PrefStore& secure,
                                                               Currency currency) {
    const std::string key = key24h(k24hEmail, currency);
    if (!secure.HasKey(key)) return std::nullopt;
    return secure.GetString(key);
}

void CashOutHelper::setDateStartPending24h(engine::PrefStore& secure, Currency currency) {
    CashOutWriteNow(secure, key24h(k24hPendingStart, currency));
    ServerTimeHelper::markTimestamp(secure, getKeySTimestampStartPending24h(currency));
}
TimePoint CashOutHelper::getDateStartPending24h(const engine::PrefStore& secure, Currency currency) {
    const std::string key = key24h(k24hPendingStart, currency);
    if (!secure.HasKey(key)) engine::Log::Info("raw date pending = null");
    return CashOutReadDate(secure, key, CashOutClock::now());
}
std::string CashOutHelper::getKeySTimestampStartPending24h(Currency currency) {
    return key24h(k24hPendingStime, currency);
}
void CashOutHelper::setWatchedAdsOnStart24hPending(engine::PrefStore& secure, Currency currency, int numAds) {
    CashOutWriteInt(secure, key24h(k24hAdsOnPending, currency), numAds);
}
int CashOutHelper::getWatchedAdsOnStart24hPending(const engine::PrefStore& secure, Currency currency) {
    return secure.GetInt(key24h(k24hAdsOnPending, currency), -1);
}

void CashOutHelper::setDateStartProcessing24h(engine::PrefStore& secure, Currency currency) {
    CashOutWriteNow(secure, key24h(k24hProcessingStart, currency));
}
TimePoint CashOutHelper::getDateStartProcessing24h(const engine::PrefStore& secure, Currency currency) {
    return CashOutReadDate(secure, key24h(k24hProcessingStart, currency), CashOutClock::now());
}
void CashOutHelper::setWatchedAdsOnStart24hProcessing(engine::PrefStore& secure, Currency currency,
                                                      int numAds) {
    CashOutWriteInt(secure, key24h(k24hAdsOnProcessing, currency), numAds);
}
int CashOutHelper::getWatchedAdsOnStart24hProcessing(const engine::PrefStore& secure, Currency currency) {
    return secure.GetInt(key24h(k24hAdsOnProcessing, currency), -1);
}

void CashOutHelper::setDateStartSuccessful24h(engine::PrefStore& secure, Currency currency) {
    CashOutWriteNow(secure, key24h(k24hSuccessfulStart, currency));
}
TimePoint CashOutHelper::getDateStartSuccessful24h(const engine::PrefStore& secure, Currency currency) {
    return CashOutReadDate(secure, key24h(k24hSuccessfulStart, currency), CashOutClock::now());
}

void CashOutHelper::setAmountCashOut24h(engine::PrefStore& secure, Currency currency, double amount) {
    secure.SetDouble(key24h(k24hAmount, currency), amount);
    secure.Flush();
}
double CashOutHelper::getAmountCashOut24h(const engine::PrefStore& secure, Currency currency) {
    return secure.GetDouble(key24h(k24hAmount, currency), 0);
}

void CashOutHelper::setWatchedAdsOnStartStatusLogin24h(engine::PrefStore& secure, Currency currency,
                                                       int numAds) {
    CashOutWriteInt(secure, key24h(k24hAdsOnLogin, currency), numAds);
}
int CashOutHelper::getWatchedAdsOnStartStatusLogin24h(const engine::PrefStore& secure, Currency currency) {
    return secure.GetInt(key24h(k24hAdsOnLogin, currency), -1);
}
void CashOutHelper::setLastDateLoggedInStatusLogin24h(engine::PrefStore& secure, Currency currency) {
    CashOutWriteNow(secure, key24h(k24hLastDateLogin, currency));
}
TimePoint CashOutHelper::getLastDateLoggedInStatusLogin24h(const engine::PrefStore& secure,
                                                           Currency currency) {
    return CashOutReadDate(secure, key24h(k24hLastDateLogin, currency), CashOutClock::now());
}
void CashOutHelper::setDayCountLoggedInStatusLogin24h(engine::PrefStore& secure, Currency currency, int day) {
    CashOutWriteInt(secure, key24h(k24hDaysLogin, currency), day);
}
int CashOutHelper::getDayCountLoggedInStatusLogin24h(const engine::PrefStore& secure, Currency currency) {
    return secure.GetInt(key24h(k24hDaysLogin, currency), 0);
}

// --- The Amazon introduction ---------------------------------------------------------------------

void CashOutHelper::enableIntroducing24hAM(engine::PrefStore& plain) {
    if (plain.GetInt(kIntroduce24hAM, -1) <= 0) CashOutWriteInt(plain, kIntroduce24hAM, 0);
}
bool CashOutHelper::canIntroduce24hAM(const engine::PrefStore& plain) {
    return plain.GetInt(kIntroduce24hAM, -1) == 0;
}
void CashOutHelper::set24hAMIntroduced(engine::PrefStore& plain) {
    CashOutWriteInt(plain, kIntroduce24hAM, 1);
}
bool CashOutHelper::is24hAMIntroduced(const engine::PrefStore& plain) {
    return plain.GetInt(kIntroduce24hAM, -1) > 0;
}

std::string CashOutHelper::exchangeSecondsToFormattedTime(double seconds) {
    return CashOutCountdown(seconds, "{:02}:{:02}:{:02}");
}
std::string CashOutHelper::exchangeSecondsToFormattedTime2(double seconds) {
    return CashOutCountdown(seconds, "{:02}h {:02}m {:02}s");
}

} // namespace Quorvin
