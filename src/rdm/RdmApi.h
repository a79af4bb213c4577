#pragma once

#include "rdm/CanShowResult.h"
#include "rdm/RdmConfig.h"
#include "rdm/RdmStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Behaviour;
}

namespace RdmNS {

using OpenRdmSuccess = std::function<void(const RdmConfig& rdmConfig)>;
using OpenRdmFail = std::function<void(const std::string& msg)>;
using GetTimestampSuccess = std::function<void(int timestamp)>; // seconds
using GetTimestampFail = std::function<void(long code, const std::string& errorMsg)>;
using ReviewSuccessDelegate = std::function<void(const std::string& result, int timestamp)>;
using ReviewFailDelegate = std::function<void(long code, const std::string& errorMsg)>;

// The game's only way into the redemption SDK. Every operation works on the one RdmSdk object;
// without it reads give their empty values and requests do nothing.
class RdmApi {
public:
    // Starts the SDK; exactly one of the callbacks runs later. A second call only replaces them.
    static void Init(InitInfo initInfo, OpenRdmSuccess success, OpenRdmFail fail);
    static RdmStatus GetRdmStatus();

    // Reads the server clock from a routine of `behaviour`. Each request answers to the pair it
    // was given, whatever other clock reads are in flight; an answer that is no positive number
    // of seconds goes to `gtf`, so the clock stays unknown.
    static void GetTimestampFromNetwork(engine::Behaviour& behaviour, GetTimestampSuccess gts,
                                        GetTimestampFail gtf);

    // Whether a cash event may pay now and how much; it never changes a balance.
    static CanShowResult ShowCollectWithEvent(std::string_view currency, std::string_view name);
    // Adds a taken reward to the balance (and to its random part when it was drawn), and flushes;
    // `reason` (the cash event) goes to the ledger's listener.
    static void CollectCash(const CanShowResult& result, std::string_view reason = "cash");
    static double GetCash(std::string_view currency);
    static void IncShowAdNumber();
    static int GetShowAdNumber();

    // The items of a configured currency while the SDK is open; none otherwise.
    static std::optional<std::vector<RdmItem>> GetAllItems(std::string_view currency);
    static std::optional<RdmItem> GetRdmItemByIndex(std::string_view currency, int index);

    // Orders of an item, or of the whole balance of a currency: nothing at all happens unless the
    // SDK is open. One order goes at a time; see RdmCallbackManager for an answer that is lost.
    static void SendReviewByItem(std::string_view email, std::string_view account, const RdmItem& item,
                                 ReviewSuccessDelegate success, ReviewFailDelegate fail);
    static void SendReviewWithAllAmount(std::string_view email, std::string_view account,
                                        std::string_view currency, ReviewSuccessDelegate success,
                                        ReviewFailDelegate fail);
};

} // namespace RdmNS
