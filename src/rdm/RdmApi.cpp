/*
 * Static calls that look up the one SDK object each time and hand the work to its managers. Init
 * comes first: it creates the config manager and starts the config request. Balance and ad counter
 * calls need only the ledger manager, while item and order calls also need the open status and a
 * config. The clock read needs neither, just a behaviour to run its request.
 */
#include "rdm/RdmApi.h"

#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"

#include <cstdint>
#include <limits>

namespace RdmNS {
namespace {

// Gives the object only when it exists, the status is open and the config is there, so callers may
// use rdmConfig without testing it again.
RdmSdk* RdmOpenInstance() {
    RdmSdk* sdk = RdmSdk::instance.get();
    return sdk && RdmSdk::rdmStatus == RdmStatus::RDM_OPEN && sdk->rdmConfig ? sdk : nullptr;
}

// The seconds of a clock answer {"timestamp": milliseconds}, or none unless they are a positive
// whole number that fits the callers' int.
std::optional<int> RdmSecondsOfClockAnswer(const std::string& text) {
    const std::optional<JsonValue> json = Json::Deserialize(text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto found = json->find("timestamp");
    if (found == json->end() || !found->is_number_integer()) return std::nullopt;
    // is_number_integer also accepts unsigned values. One above the int64 maximum would turn
    // negative in the conversion below, so it is refused first.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    // The division drops the part of a second: 1700000000999 gives 1700000000. An answer of 999
    // gives 0 and is refused by the next check.
    const std::int64_t seconds = found->get<std::int64_t>() / 1000;
    if (seconds <= 0 || seconds > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(seconds);
}

} // namespace

void RdmApi::Init(InitInfo initInfo, OpenRdmSuccess success, OpenRdmFail fail) {
    RdmSdk* sdk = RdmSdk::instance.get();
    if (!sdk) {
        RdmBase::Log("there is no sdk object to init");
        if (fail) fail("rdmsdk is not init");
        return;
    }
    // Stored before the hasInit test, which is how a second call replaces the callbacks. Its
    // initInfo is ignored, as the first start goes on with its own.
    sdk->openRdmSuccess = std::move(success);
    sdk->openRdmFail = std::move(fail);
    if (sdk->hasInit) return;
    sdk->initInfo = std::move(initInfo);
    RdmBase::Log("init the sdk object!");
    // The flag and the status are set before the request starts, so anything run from it already
    // sees a started SDK.
    sdk->hasInit = true;
    RdmSdk::rdmStatus = RdmStatus::INITING;
    sdk->configManager = std::make_unique<RdmConfigManager>(*sdk, RdmSdk::CONFIG_FILE, RdmSdk::CONFIG_TRIES,
                                                            RdmSdk::CONFIG_SECONDS_BETWEEN_TRIES);
    sdk->configManager->RequestConfig();
}

RdmStatus RdmApi::GetRdmStatus() {
    return RdmSdk::rdmStatus;
}

void RdmApi::GetTimestampFromNetwork(engine::Behaviour& behaviour, GetTimestampSuccess gts,
                                     GetTimestampFail gtf) {
    // Both a failed request and an unreadable answer end here. The code tells them apart: -1 for
    // an answer without a usable time, otherwise the code from the transport.
    auto fail = [gtf](long code, std::string message) {
        if (gtf) gtf(code, message);
    };
    // Captures its own copy of fail, because the original is moved into HttpGET below.
    auto success = [gts, fail](std::string text) {
        const std::optional<int> seconds = RdmSecondsOfClockAnswer(text);
        if (!seconds) {
            RdmBase::Log("the clock answer holds no positive timestamp: " + text);
            return fail(-1, "the clock answer holds no positive timestamp");
        }
        if (gts) gts(*seconds);
    };
    RdmBase::HttpGET(behaviour, RdmSdk::TimestampAddress(), std::move(success), std::move(fail));
}

CanShowResult RdmApi::ShowCollectWithEvent(std::string_view currency, std::string_view name) {
    RdmSdk* sdk = RdmSdk::instance.get();
    // Unlike the item calls, this one does not ask for a config, only for the open status and the
    // manager that decides.
    if (!sdk || RdmSdk::rdmStatus != RdmStatus::RDM_OPEN) return CanShowResult::Fail("rdmsdk is not init");
    if (!sdk->rdmPopManager) return CanShowResult::Fail("rdmPopManager is null");
    return sdk->rdmPopManager->ShowCollectWithEvent(currency, name);
}

void RdmApi::CollectCash(const CanShowResult& result, std::string_view reason) {
    RdmSdk* sdk = RdmSdk::instance.get();
    if (!sdk || !sdk->achievementManager) return;
    // Only what a decision let pay is credited: a failed result carries no value to add.
    if (!result.canShow) {
        RdmBase::Log("collect cash of a result that cannot show: " + result.reason);
        return;
    }
    // The value comes from the decision as it was made; it is not worked out again here. Calling
    // twice with the same result adds it twice, so a caller passes each result once.
    sdk->achievementManager->AddCashWithType(result.coinRuleType, result.currency, result.value, reason);
    sdk->achievementManager->Store().Flush();
}

double RdmApi::GetCash(std::string_view currency) {
    RdmSdk* sdk = RdmSdk::instance.get();
    // A missing ledger also reads as 0, so the caller cannot tell it from an empty balance.
    return sdk && sdk->achievementManager ? sdk->achievementManager->GetCash(currency) : 0;
}

void RdmApi::IncShowAdNumber() {
    RdmSdk* sdk = RdmSdk::instance.get();
    if (!sdk || !sdk->achievementManager) return;
    sdk->achievementManager->IncShowAdNumber();
    // Order states wait for this counter: a video watched must not be lost to a crash.
    sdk->achievementManager->Store().Flush();
}

int RdmApi::GetShowAdNumber() {
    RdmSdk* sdk = RdmSdk::instance.get();
    return sdk && sdk->achievementManager ? sdk->achievementManager->GetShowAdNumber() : 0;
}

std::optional<std::vector<RdmItem>> RdmApi::GetAllItems(std::string_view currency) {
    RdmSdk* sdk = RdmOpenInstance();
    if (!sdk) return std::nullopt;
    const CurrencyConfig* config = sdk->rdmConfig->Find(currency);
    if (!config) return std::nullopt;
    // Returned by value, so the caller's list does not depend on the config staying in place. An
    // empty list means a configured currency without items, while none means no such currency or
    // an SDK that is not open.
    return config->items;
}

std::optional<RdmItem> RdmApi::GetRdmItemByIndex(std::string_view currency, int index) {
    RdmSdk* sdk = RdmOpenInstance();
    if (!sdk || index < 0) return std::nullopt;
    const CurrencyConfig* config = sdk->rdmConfig->Find(currency);
    // Valid indexes run from 0 to size - 1: with three items, 2 gives the last one and 3 gives
    // none.
    if (!config || static_cast<size_t>(index) >= config->items.size()) return std::nullopt;
    return config->items[static_cast<size_t>(index)];
}

void RdmApi::SendReviewByItem(std::string_view email, std::string_view account, const RdmItem& item,
                              ReviewSuccessDelegate success, ReviewFailDelegate fail) {
    // When the SDK is not open neither callback runs, so a caller that waits for one must check
    // the status first.
    if (RdmSdk* sdk = RdmOpenInstance())
        sdk->rdmCallbackManager->SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

void RdmApi::SendReviewWithAllAmount(std::string_view email, std::string_view account,
                                     std::string_view currency, ReviewSuccessDelegate success,
                                     ReviewFailDelegate fail) {
    if (RdmSdk* sdk = RdmOpenInstance())
        sdk->rdmCallbackManager->SendReviewWithAllAmount(email, account, currency, std::move(success),
                                                         std::move(fail));
}

} // namespace RdmNS
