/*
 * Counts the launch in the ledger and flushes it before asking for the server clock, so the launch
 * count does not wait for an answer. The active day is counted only when the clock answers; a
 * failure is just logged.
 */
#include "rdm/RdmAchievementManager.h"

#include "engine/DateTime.h"
#include "rdm/RdmApi.h"
#include "rdm/RdmBase.h"

#include <cstdint>

namespace RdmNS {

void RdmAchievementManager::OnCreated(engine::Behaviour& runner) {
    store_.SetInt("open_times", GetOpenTimes() + 1);
    store_.Flush();
    // The manager lives as long as the runner whose routine calls back.
    RdmApi::GetTimestampFromNetwork(
        runner, [this](int timestamp) { CountActiveDay(LocalDateOf(timestamp)); },
        [](long code, const std::string& message) {
            RdmBase::Log("cal timestamp error " + std::to_string(code) + " " + message);
        });
}

std::string RdmAchievementManager::LocalDateOf(int timestamp) {
    // Widened to 64 bits before the multiplication: 1700000000 * 1000 does not fit an int.
    const engine::DateTime local = engine::DateTime::FromUnixMilliseconds(std::int64_t{timestamp} * 1000) +
                                   engine::DateTime::LocalOffset();
    return engine::FormatDateTime(local).substr(0, 10);
}

JsonValue RdmAchievementManager::AllEntriesJson() const {
    JsonValue entries = JsonValue::object();
    for (auto& [key, text] : store_.AllEntries())
        entries[key] = text;
    return entries;
}

} // namespace RdmNS
