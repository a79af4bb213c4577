#pragma once

#include "engine/DateTime.h"
#include "meta/MissionType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PrefStore;
}

namespace Quorvin {

enum class MissionProgressEnum { InProgress = 0, Done = 1 };

struct TaskInfo {
    MissionType type = MissionType::GodPuzzle;
    int32_t value = 0;
    std::string description;
    TaskInfo(MissionType type, int32_t value);
};

struct DailyMission {
    std::vector<TaskInfo> tasks;
};

// The three-day mission: three days of three tasks from the first start, each day a span of
// 86,400 seconds from the start on the reward server's clock when it was known at the start, else
// on the device clock. Its counters and marks live in the secure store.
class MissionHelper {
public:
    static constexpr int32_t kSecondsPerDay = 86400;
    static constexpr int kDays = 3;
    static const std::array<DailyMission, 3> listDailyMission;

    static constexpr const char* kStartKey = "date_start_3daymission";
    static constexpr const char* kStartServerKey = "date_start_3daymission_stime";
    static constexpr const char* kOffsetKey = "mission_sec_offset";
    static constexpr const char* kProgressEnumKey = "3day_mission_progress_enum";

    static inline bool is3DayMissionStarted = false;
    static inline int32_t elapsedSecondOffset = 0;
    static inline int32_t internalElapsedTimeAtAppOpen = 0;

    // The store the mission reads and writes; null leaves it idle.
    static void bind(engine::PrefStore* secure);
    static engine::PrefStore* store() { return store_; }

    static void init();
    // 0 on the first day; never below 0, whatever the device clock did.
    static int32_t currentDayIndex();
    static int32_t elapsedSecondsAtAppOpen();
    // Seconds since the start now, bounded below at 0.
    static int64_t elapsedSeconds();
    // Until the end of day `d`, never below 0.
    static int64_t secondsLeftOfDay(int32_t d);
    static bool isOver() { return currentDayIndex() >= kDays; }

    static int32_t getTaskProgress(MissionType type, int32_t dayIndex);
    static void increaseTaskProgress(MissionType type, int32_t amount);
    static bool isDayComplete(int32_t dayIndex);
    static bool allTasksComplete();
    // The first day before today whose tasks are not all complete.
    static std::optional<int32_t> firstUnfinishedPastDay();

    static void restoreToDayIndex(int32_t dayIndex);
    static void setElapsedSecondOffset(int32_t seconds);
    static std::optional<engine::DateTime> getDateStart3DaysMission();
    static void setDateStart3DaysMission(engine::DateTime localTime);
    static MissionProgressEnum get3DayMissionProgressEnum();
    static void set3DayMissionProgressEnum(MissionProgressEnum value);

    static std::string progressKey(MissionType type, int32_t dayIndex);

    // Back to a process that has not initialised the mission (tests).
    static void reset();

private:
    static inline engine::PrefStore* store_ = nullptr;
};

} // namespace Quorvin
