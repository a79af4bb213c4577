#include "rdm/RdmAchievementManager.h"

#include "rdm/RdmBase.h"

#include <cmath>

namespace RdmNS {
namespace {

std::string RdmCashKey(std::string_view currency) {
    return "cash_amount_" + std::string(currency);
}
std::string RdmRandCashKey(std::string_view currency) {
    return "rand_cash_amount_" + std::string(currency);
}

} // namespace

void RdmAchievementManager::AddCashWithType(CoinRuleType type, std::string_view currency, double value,
                                            std::string_view reason) {
    if (beforeCashChange)
        beforeCashChange({currency, std::llround(value * 100), reason, type == CoinRuleType::Rand});
    store_.SetDouble(RdmCashKey(currency), GetCash(currency) + value);
    if (type == CoinRuleType::Rand) store_.SetDouble(RdmRandCashKey(currency), GetRandCash(currency) + value);
}

void RdmAchievementManager::SubCash(std::string_view currency, double value, std::string_view reason) {
    if (beforeCashChange) beforeCashChange({currency, -std::llround(value * 100), reason});
    store_.SetDouble(RdmCashKey(currency), GetCash(currency) - value);
    const double rand = GetRandCash(currency) - value;
    store_.SetDouble(RdmRandCashKey(currency), rand < 0 ? 0 : rand);
}

double RdmAchievementManager::GetCash(std::string_view currency) const {
    return store_.GetDouble(RdmCashKey(currency));
}

double RdmAchievementManager::GetRandCash(std::string_view currency) const {
    return store_.GetDouble(RdmRandCashKey(currency));
}

void RdmAchievementManager::IncShowAdNumber() {
    store_.SetInt("show_ad_number", GetShowAdNumber() + 1);
}

void RdmAchievementManager::CountActiveDay(std::string_view date) {
    const int days = store_.GetInt("active_day");
    if (days == 0) {
        store_.SetInt("active_day", 1);
    } else if (store_.GetString("last_date", "0000-00-00") != date) {
        RdmBase::Log("date has updated and reset some achieve");
        store_.SetInt("active_day", days + 1);
    } else {
        return;
    }
    store_.SetString("last_date", date);
    store_.Flush();
}

void RdmAchievementManager::SaveReviewID(std::string_view id) {
    store_.SetString("review_ids", store_.GetString("review_ids") + "," + std::string(id));
}

} // namespace RdmNS
