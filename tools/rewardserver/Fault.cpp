#include "Fault.h"

#include <array>
#include <utility>

namespace rewardserver {
namespace {

constexpr std::array<std::pair<const char*, FaultKind>, 8> kFaultNames{{
    {"none", FaultKind::None},
    {"status", FaultKind::Status},
    {"drop", FaultKind::Drop},
    {"truncate", FaultKind::Truncate},
    {"not-base64", FaultKind::NotBase64},
    {"wrong-key", FaultKind::WrongKey},
    {"text", FaultKind::Text},
    {"huge", FaultKind::Huge},
}};

bool Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}

bool ReadFaultInteger(const RdmNS::JsonValue& json, const char* key, long long low, long long high,
                      long long& out, std::string* problem) {
    auto found = json.find(key);
    if (found == json.end()) return true;
    if (!found->is_number_integer() || found->get<long long>() < low || found->get<long long>() > high)
        return Refuse(problem, std::string("fault ") + key + " is not a whole number from " +
                                   std::to_string(low) + " to " + std::to_string(high));
    out = found->get<long long>();
    return true;
}

} // namespace

const char* PathOf(Route route) {
    switch (route) {
    case Route::Config:
        return "/mulitConfigV2_1";
    case Route::Submit:
        return "/submitV2_1";
    case Route::Clock:
        return "/timestamp";
    }
    return "";
}

const char* NameOf(Route route) {
    switch (route) {
    case Route::Config:
        return "config";
    case Route::Submit:
        return "submit";
    case Route::Clock:
        return "clock";
    }
    return "";
}

std::optional<Fault> ParseFault(const RdmNS::JsonValue& json, std::string* problem) {
    if (!json.is_object()) return Refuse(problem, "a fault is an object"), std::nullopt;
    Fault fault;
    auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string())
        return Refuse(problem, "a fault needs a kind"), std::nullopt;
    bool known = false;
    for (const auto& [name, value] : kFaultNames)
        if (*kind == name) {
            fault.kind = value;
            known = true;
        }
    if (!known) return Refuse(problem, "no fault is called " + kind->get<std::string>()), std::nullopt;
    long long delay = 0, status = fault.status, size = 0, times = fault.times;
    if (!ReadFaultInteger(json, "delayMs", 0, 600000, delay, problem) ||
        !ReadFaultInteger(json, "status", 100, 599, status, problem) ||
        !ReadFaultInteger(json, "size", 0, 1 << 30, size, problem) ||
        !ReadFaultInteger(json, "times", -1, 1 << 30, times, problem))
        return std::nullopt;
    auto text = json.find("text");
    if (text != json.end()) {
        if (!text->is_string()) return Refuse(problem, "fault text is not a string"), std::nullopt;
        fault.text = text->get<std::string>();
    }
    fault.delay = std::chrono::milliseconds(delay);
    fault.status = static_cast<int>(status);
    fault.size = static_cast<std::size_t>(size);
    fault.times = static_cast<int>(times);
    return fault;
}

} // namespace rewardserver
