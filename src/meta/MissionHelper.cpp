/*
 * Keeps the clock and the counters of a mission of three 86,400-second days. bind() sets the
 * store, init() loads the start and offset and works out how old the mission was when the app
 * opened, and elapsedSeconds() adds the running time to that. The day index, the time left and the
 * day that progress counts for all come from that one sum. Counters live only in the store, one
 * key per task type and day, while the timing fields are static copies that init() refreshes.
 */
#include "meta/MissionHelper.h"

#include "cashout/ServerTimeHelper.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "engine/prefs/PrefStore.h"
#include "meta/LocalDay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fmt/format.h>

namespace Quorvin {
namespace {

// Each task type's name (its key part) and its description, in the enumeration's order.
struct MissionTypeText {
    MissionType type;
    // Part of every progress key, so a changed name would leave the counters already stored under
    // the old one unread.
    std::string_view name;
    std::string_view description;
};
constexpr std::array<MissionTypeText, 9> kMissionTypeTexts{{
    {MissionType::UseHammer, "UseHammer", "Use Hammer {0} times"},
    {MissionType::UseTornado, "UseTornado", "Use Tornado {0} times"},
    {MissionType::UseFirework, "UseFirework", "Use Firework {0} times"},
    {MissionType::WatchAd, "WatchAd", "Watch {0} ad videos"},
    {MissionType::GodPuzzle, "GodPuzzle", "Complete {0} God Puzzles"},
    {MissionType::BlueJar, "BlueJar", "Break Blue Jar {0} times"},
    {MissionType::YellowBomb, "YellowBomb", "Detonate {0} Yellow Bombs"},
    {MissionType::BlueBomb, "BlueBomb", "Detonate {0} Blue Bombs"},
    {MissionType::OpenChest, "OpenChest", "Open Chest {0} times"},
}};

// Matches by value and not by position; null for a value outside the table, which Describe turns
// into an empty text and ToString into "?".
const MissionTypeText* TextsOf(MissionType type) {
    for (const MissionTypeText& t : kMissionTypeTexts)
        if (t.type == type) return &t;
    return nullptr;
}

std::string Describe(MissionType type, int32_t value) {
    const MissionTypeText* texts = TextsOf(type);
    std::string text(texts ? texts->description : "");
    // GodPuzzle with 3 gives "Complete 3 God Puzzles"; the npos test covers the empty text, where
    // there is nothing to replace.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

int64_t WholeSeconds(engine::TimeSpan span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

} // namespace

std::string_view ToString(MissionType type) {
    const MissionTypeText* texts = TextsOf(type);
    return texts ? texts->name : "?";
}

std::optional<MissionType> MissionTypeFromName(std::string_view name) {
    for (const MissionTypeText& t : kMissionTypeTexts)
        if (t.name == name) return t.type;
    return std::nullopt;
}

TaskInfo::TaskInfo(MissionType t, int32_t v) : type(t), value(v), description(Describe(t, v)) {}

const std::array<DailyMission, 3> MissionHelper::listDailyMission{{
    {{{MissionType::GodPuzzle, 3}, {MissionType::BlueJar, 8}, {MissionType::OpenChest, 6}}},
    {{{MissionType::GodPuzzle, 6}, {MissionType::YellowBomb, 15}, {MissionType::OpenChest, 12}}},
    {{{MissionType::GodPuzzle, 10}, {MissionType::BlueBomb, 15}, {MissionType::OpenChest, 20}}},
}};

void MissionHelper::bind(engine::PrefStore* secure) {
    // What was read from another store says nothing of this one: init() reads it again.
    store_ = secure;
    reset();
}

void MissionHelper::reset() {
    is3DayMissionStarted = false;
    elapsedSecondOffset = 0;
    internalElapsedTimeAtAppOpen = 0;
}

std::string MissionHelper::progressKey(MissionType type, int32_t dayIndex) {
    return fmt::format("task_progress{}{}", ToString(type), dayIndex);
}

void MissionHelper::init() {
    if (!store_) return;
    is3DayMissionStarted = store_->HasKey(kStartKey);
    elapsedSecondOffset = store_->GetInt(kOffsetKey, 0);
    if (!is3DayMissionStarted) setDateStart3DaysMission(DeviceLocalNow());
    std::optional<engine::DateTime> start = getDateStart3DaysMission();
    if (!start) {
        // Unreadable: the earliest date, which puts the mission past its third day.
        engine::Log::Warning("mission: the start \"{}\" cannot be read; the mission counts as over",
                             store_->GetString(kStartKey));
        start = engine::DateTime::MinValue();
    }
    // Running time is taken off because elapsedSeconds() adds it again: with a start at 10:00, the
    // app opened at 12:00, 600 s running and no offset, the age at opening is 7200 and the elapsed
    // time 7800.
    const engine::DateTime opened =
        DeviceLocalNow() - std::chrono::seconds(ServerTimeHelper::runningSeconds());
    internalElapsedTimeAtAppOpen = engine::ClampTo<int32_t>(WholeSeconds(opened - *start));
    // Server times win over the device clock when both ends are known, as their difference does
    // not move with the device's clock setting.
    if (ServerTimeHelper::hasServerTime() && store_->HasKey(kStartServerKey))
        internalElapsedTimeAtAppOpen = engine::ClampTo<int32_t>(
            int64_t{ServerTimeHelper::serverTimeAtAppOpen} - store_->GetInt(kStartServerKey, 0));
}

int32_t MissionHelper::elapsedSecondsAtAppOpen() {
    // Summed in 64 bits, since two int32 values near their limit would overflow before the clamp.
    return engine::ClampTo<int32_t>(int64_t{elapsedSecondOffset} + internalElapsedTimeAtAppOpen);
}

int64_t MissionHelper::elapsedSeconds() {
    // A device clock set back must not take the mission before its start.
    return std::max<int64_t>(0, ServerTimeHelper::runningSeconds() + elapsedSecondsAtAppOpen());
}

int32_t MissionHelper::currentDayIndex() {
    // 86,399 s is still day 0 and 86,400 s is day 1; the result runs on past the last day, which
    // isOver() tests.
    return engine::ClampTo<int32_t>(elapsedSeconds() / kSecondsPerDay);
}

int64_t MissionHelper::secondsLeftOfDay(int32_t d) {
    return std::max<int64_t>(0, (int64_t{d} + 1) * kSecondsPerDay - elapsedSeconds());
}

int32_t MissionHelper::getTaskProgress(MissionType type, int32_t dayIndex) {
    return store_ ? store_->GetInt(progressKey(type, dayIndex), 0) : 0;
}

// Counts for the current day only, and for any type, whether or not that day lists it; nothing is
// counted before the start or from day index 3 on.
void MissionHelper::increaseTaskProgress(MissionType type, int32_t amount) {
    if (!store_ || !is3DayMissionStarted) return;
    const int32_t day = currentDayIndex();
    if (day >= kDays) return;
    const std::string key = progressKey(type, day);
    store_->SetInt(key, engine::SaturatingAdd(store_->GetInt(key, 0), amount));
    store_->Flush();
}

bool MissionHelper::isDayComplete(int32_t dayIndex) {
    if (dayIndex < 0 || dayIndex >= kDays) return false;
    // Without a store each progress reads 0, below every target, so no day counts as complete.
    for (const TaskInfo& task : listDailyMission[dayIndex].tasks)
        if (getTaskProgress(task.type, dayIndex) < task.value) return false;
    return true;
}

bool MissionHelper::allTasksComplete() {
    for (int32_t d = 0; d < kDays; ++d)
        if (!isDayComplete(d)) return false;
    return true;
}

std::optional<int32_t> MissionHelper::firstUnfinishedPastDay() {
    const int32_t today = currentDayIndex();
    // Today is left out as it can still be finished; once the mission is over, the min keeps the
    // loop to its three days.
    for (int32_t d = 0; d < std::min(today, kDays); ++d)
        if (!isDayComplete(d)) return d;
    return std::nullopt;
}

void MissionHelper::restoreToDayIndex(int32_t dayIndex) {
    const int64_t internal = ServerTimeHelper::runningSeconds() + internalElapsedTimeAtAppOpen;
    // Picks the offset that makes the elapsed time exactly dayIndex days: 200,000 s at opening
    // plus 100 s running, taken to day 1, gives 86,400 - 200,100 = -113,700.
    setElapsedSecondOffset(engine::ClampTo<int32_t>(int64_t{dayIndex} * kSecondsPerDay - internal));
    init();
}

void MissionHelper::setElapsedSecondOffset(int32_t seconds) {
    elapsedSecondOffset = seconds;
    if (!store_) return;
    store_->SetInt(kOffsetKey, seconds);
    store_->Flush();
}

// Reading has an effect: a store without a start gets one now. None means no store or a text that
// does not parse.
std::optional<engine::DateTime> MissionHelper::getDateStart3DaysMission() {
    if (!store_) return std::nullopt;
    if (!store_->HasKey(kStartKey)) setDateStart3DaysMission(DeviceLocalNow());
    return ParseGeneralDateTime(store_->GetString(kStartKey));
}

void MissionHelper::setDateStart3DaysMission(engine::DateTime localTime) {
    if (!store_) return;
    store_->SetString(kStartKey, GeneralDateTimeText(localTime));
    store_->Flush();
    ServerTimeHelper::markTimestamp(*store_, kStartServerKey);
    is3DayMissionStarted = true;
}

MissionProgressEnum MissionHelper::get3DayMissionProgressEnum() {
    return store_ && store_->GetInt(kProgressEnumKey, 0) == 1 ? MissionProgressEnum::Done
                                                              : MissionProgressEnum::InProgress;
}

void MissionHelper::set3DayMissionProgressEnum(MissionProgressEnum value) {
    if (!store_) return;
    store_->SetInt(kProgressEnumKey, static_cast<int32_t>(value));
    store_->Flush();
}

} // namespace Quorvin
