/*
 * Sends redemption orders to the reward server and takes their value off the ledger once an answer
 * confirms them. SendReviewByItem stores an unsettled record before Send posts the body, and
 * OnAnswer clears it on a clear yes or no. A lost or unreadable answer leaves the record, so
 * SettleUnsettled can post the same body again. While a record exists, no new order starts. The
 * order in flight sits in sending_, which is emptied before the callbacks run.
 */
#include "rdm/RdmCallbackManager.h"

#include "engine/Log.h"
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSdk.h"

#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>

namespace RdmNS {
namespace {

// Negative, so a caller cannot take it for an HTTP status, which reaches the same callback.
constexpr long kNoKey = -5;

// A token no other order of any device is likely to share: the server tells a repeated order
// from a new one by it.
std::string RdmNewOrderToken() {
    std::array<unsigned char, 12> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Without the system's randomness, the time still sets this order apart from the others.
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        // Eight bytes of time fill twelve places, so bytes 8 to 11 repeat bytes 0 to 3. The
        // remainder also keeps the shift below 64 bits.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(now) >> (8 * (i % 8)));
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0xAF becomes "af" and twelve bytes make 24 characters.
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

int RdmClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Expects a comma before each stored id, as in ",12,123", and adds one at the end so the last id
// can match too. With commas on both sides, "12" is not found inside "123".
bool RdmHasReviewId(const std::string& reviewIds, const std::string& id) {
    return (reviewIds + ",").find("," + id + ",") != std::string::npos;
}

} // namespace

RdmCallbackManager::RdmCallbackManager(RdmSdk& sdk) : sdk_(sdk.Self<RdmSdk>()) {}

void RdmCallbackManager::SendReviewWithAllAmount(std::string_view email, std::string_view account,
                                                 std::string_view currency, ReviewSuccessDelegate success,
                                                 ReviewFailDelegate fail) {
    RdmSdk* sdk = sdk_.get();
    if (!sdk || RdmSdk::rdmStatus != RdmStatus::RDM_OPEN) return;
    RdmItem item;
    item.currency = std::string(currency);
    item.name = "AllAmount";
    // The value is fixed at this moment. Cash earned while the order is on its way is not part of
    // it, since OnAnswer takes off this value and not the balance of that time.
    item.value = sdk->achievementManager->GetCash(currency);
    SendReviewByItem(email, account, item, std::move(success), std::move(fail));
}

void RdmCallbackManager::SendReviewByItem(std::string_view email, std::string_view account,
                                          const RdmItem& item, ReviewSuccessDelegate success,
                                          ReviewFailDelegate fail) {
    RdmSdk* sdk = sdk_.get();
    if (!sdk || RdmSdk::rdmStatus != RdmStatus::RDM_OPEN) return;
    // Refusals run the fail callback before the method returns. Holding fail by reference works
    // because it is moved into the order only after the last refusal.
    auto refuse = [&fail](long code, const std::string& why) {
        RdmBase::Log(why);
        if (fail) fail(code, why);
    };
    // Tested before the unsettled record, because an order in flight has such a record too and
    // would otherwise be reported as an earlier one.
    if (sending_) return refuse(kBusy, "an order is on its way already");
    // The new order is refused, not queued: the old one is sent again instead, and the caller has
    // to order anew later.
    if (UnsettledCurrency()) {
        refuse(kUnsettled, "an earlier order is not settled yet");
        return SettleUnsettled();
    }
    if (!RdmSdk::sharedKey) return refuse(kNoKey, "there is no shared key to talk to the reward server");

    RdmAchievementManager& ledger = *sdk->achievementManager;
    // Must come before AllEntriesJson below, since the token reaches the server as one of the
    // ledger's entries.
    ledger.Store().SetString(TOKEN_KEY, RdmNewOrderToken());
    JsonValue cashInfo = JsonValue::object();
    cashInfo["amount"] = ledger.GetCash(item.currency);
    cashInfo["paypalAccount"] = std::string(account);
    cashInfo["email"] = std::string(email);
    cashInfo["itemName"] = item.name;
    cashInfo["itemValue"] = item.value;
    cashInfo["itemCurrency"] = item.currency;
    JsonValue body = JsonValue::object();
    body["gameId"] = sdk->initInfo.gameId;
    body["packageName"] = sdk->initInfo.packageName;
    body["system"] = RdmBase::GetSystem();
    body["deviceId"] = sdk->initInfo.deviceId;
    body["idfa"] = sdk->initInfo.idfa;
    body["cashInfo"] = std::move(cashInfo);
    // Taken before MarkUnsettled, so the stored record, which holds this body, does not end up
    // inside the body itself.
    body["achievement"] = ledger.AllEntriesJson();

    Order sending{item, Json::Serialize(body), false, std::move(success), std::move(fail)};
    // Kept before it goes: a game killed while the order is on its way finds it at the next start.
    MarkUnsettled(sending);
    Send(std::move(sending));
}

void RdmCallbackManager::Send(Order sending) {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return;
    const std::string address = RdmSdk::SubmitAddress();
    // Not the body: it holds the player's account, which no log line may show.
    RdmBase::Log(address + " : order of " + sending.item.name + " (" + std::to_string(sending.body.size()) +
                 " bytes)");
    // A copy, because the order is moved into sending_ next. That slot is filled before the post,
    // so the answer finds its order and a second order is refused as busy.
    const std::string body = sending.body;
    sending_ = std::move(sending);
    // The manager belongs to the SDK object that runs the request, so it outlives the answer.
    RdmBase::HttpPostJson(
        *sdk, address, body, *RdmSdk::sharedKey, [this](std::string text) { OnAnswer(text); },
        [this](long code, std::string message) { OnFailure(code, message); });
}

// Sorts an answer three ways. A false isSuccess closes the order and takes nothing. A true one
// with a review id and a whole-number timestamp takes the value and closes it. Anything else keeps
// the record, because the server may have accepted the order.
void RdmCallbackManager::OnAnswer(const std::string& text) {
    RdmSdk* sdk = sdk_.get();
    if (!sdk || !sending_) return;
    Order sending = std::move(*sending_);
    // Emptied before the callbacks, so one of them may place the next order without being told
    // that this one is still on its way.
    sending_.reset();
    RdmAchievementManager& ledger = *sdk->achievementManager;

    const std::optional<JsonValue> json = Json::Deserialize(text);
    const JsonValue* isSuccess = nullptr;
    if (json && json->is_object())
        if (auto it = json->find("isSuccess"); it != json->end() && it->is_boolean()) isSuccess = &*it;
    // The pointer separates a clear false from a missing or non-boolean field: the text "false"
    // leaves it null and counts as unreadable, not as a refusal.
    if (isSuccess && !isSuccess->get<bool>()) {
        const auto msg = json->find("msg");
        const std::string reason = msg != json->end() && msg->is_string() ? msg->get<std::string>() : "";
        RdmBase::Log("review is not pass right now. reason:" + reason);
        ClearUnsettled();
        ledger.Store().Flush();
        if (sending.fail) sending.fail(kRefused, "review is not pass right now." + reason);
        return;
    }
    const JsonValue* data = nullptr;
    if (isSuccess)
        if (auto it = json->find("data"); it != json->end() && it->is_object()) data = &*it;
    // Without data these are empty placeholders that must not be compared; the test of data stands
    // first in the condition below for that reason.
    const auto reviewId = data ? data->find("reviewId") : JsonValue::const_iterator{};
    const auto timestamp = data ? data->find("timestamp") : JsonValue::const_iterator{};
    if (!data || reviewId == data->end() || !reviewId->is_string() || reviewId->get<std::string>().empty() ||
        timestamp == data->end() || !timestamp->is_number_integer()) {
        RdmBase::Log("the order's answer cannot be read, the order is kept to be settled: " + text);
        if (sending.fail) sending.fail(kUnreadable, "the order's answer cannot be read");
        return;
    }
    const std::string id = reviewId->get<std::string>();
    // Clamped rather than refused, as the order itself is valid: 3000000000 becomes 2147483647.
    // The unsigned test comes first because a value past the int64 range could turn negative when
    // converted.
    const int seconds = timestamp->is_number_unsigned() && timestamp->get<std::uint64_t>() >
                                                               std::uint64_t(std::numeric_limits<int>::max())
                            ? std::numeric_limits<int>::max()
                            : RdmClampToInt(timestamp->get<std::int64_t>());
    // The server answers a repeated order with the order it recorded: its value goes once.
    if (!RdmHasReviewId(ledger.Store().GetString("review_ids"), id)) {
        ledger.SubCash(sending.item.currency, sending.item.value, "order " + sending.item.name);
        // Saved together with the subtraction: if another answer brings the same id, the check
        // above skips both.
        ledger.SaveReviewID(id);
    }
    ClearUnsettled();
    // Flushed after the value, the id and the cleared record are set, and before the callbacks, so
    // game code run from them finds the order closed.
    ledger.Store().Flush();
    // An order rebuilt from the record has no callbacks of its own, so its result is reported
    // through onSettled.
    if (sending.settling && onSettled) onSettled(sending.item, id, seconds);
    if (sending.success) sending.success(id, seconds);
}

// Leaves the record in place, since the server may have taken the order before the connection
// failed. Nothing is retried here; the next SettleUnsettled or refused new order does that.
void RdmCallbackManager::OnFailure(long code, const std::string& message) {
    if (!sending_) return;
    Order sending = std::move(*sending_);
    sending_.reset();
    RdmBase::Log("the order got no answer, it is kept to be settled");
    if (sending.fail) sending.fail(code, message);
}

// Rebuilds the order from the record and posts the stored body unchanged, so it carries the same
// token as the first time. Does nothing while an order is in flight, the SDK is not open or there
// is no key.
void RdmCallbackManager::SettleUnsettled() {
    RdmSdk* sdk = sdk_.get();
    if (!sdk || sending_ || RdmSdk::rdmStatus != RdmStatus::RDM_OPEN || !RdmSdk::sharedKey) return;
    const std::string record = sdk->achievementManager->Store().GetString(UNSETTLED_KEY);
    if (record.empty()) return;
    const std::optional<JsonValue> json = Json::Deserialize(record);
    Order sending;
    sending.settling = true;
    bool readable = json && json->is_object();
    if (readable) {
        const JsonValue& r = *json;
        // Each field is tested for presence before it is indexed, because indexing a const JSON
        // object with a missing key is undefined. The type tests keep the reads below from
        // throwing.
        readable = r.contains("currency") && r["currency"].is_string() && r.contains("itemName") &&
                   r["itemName"].is_string() && r.contains("itemValue") && r["itemValue"].is_number() &&
                   r.contains("body") && r["body"].is_string();
        if (readable) {
            sending.item.currency = r["currency"].get<std::string>();
            sending.item.name = r["itemName"].get<std::string>();
            sending.item.value = r["itemValue"].get<double>();
            sending.body = r["body"].get<std::string>();
        }
    }
    if (!readable) {
        // Only a hand-edited ledger gets here; nothing can be sent for it.
        engine::Log::Warning("rdm: the unsettled order in the ledger cannot be read and is dropped");
        ClearUnsettled();
        sdk->achievementManager->Store().Flush();
        return;
    }
    RdmBase::Log("settling the order of " + sending.item.currency + " sent before");
    // Goes straight to Send, as the record is already stored and a new token would make this look
    // like another order.
    Send(std::move(sending));
}

// None means nothing is unsettled. An empty string means a record exists but its currency cannot
// be read, which still holds back new orders until SettleUnsettled drops the record.
std::optional<std::string> RdmCallbackManager::UnsettledCurrency() const {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return std::nullopt;
    const std::string record = sdk->achievementManager->Store().GetString(UNSETTLED_KEY);
    if (record.empty()) return std::nullopt;
    const std::optional<JsonValue> json = Json::Deserialize(record);
    if (json && json->is_object() && json->contains("currency") && (*json)["currency"].is_string())
        return (*json)["currency"].get<std::string>();
    return std::string();
}

void RdmCallbackManager::MarkUnsettled(const Order& sending) {
    RdmSdk* sdk = sdk_.get();
    if (!sdk) return;
    JsonValue record = JsonValue::object();
    record["currency"] = sending.item.currency;
    record["itemName"] = sending.item.name;
    record["itemValue"] = sending.item.value;
    record["body"] = sending.body;
    sdk->achievementManager->Store().SetString(UNSETTLED_KEY, Json::Serialize(record));
    // The flush has to happen before the post, or a game killed in between would forget an order
    // the server may have taken.
    sdk->achievementManager->Store().Flush();
}

// Writes an empty text, which the readers of this key treat as no record. It does not flush, so
// each caller does that afterwards.
void RdmCallbackManager::ClearUnsettled() {
    if (RdmSdk* sdk = sdk_.get()) sdk->achievementManager->Store().SetString(UNSETTLED_KEY, "");
}

} // namespace RdmNS
