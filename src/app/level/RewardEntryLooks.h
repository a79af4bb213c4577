#pragma once

#include "engine/DateTime.h"

#include <ostream>
#include <string>

namespace engine {
class PrefStore;
}

namespace Quorvin {

// What a reward feature's button on the level screen shows: the line under its icon (a countdown,
// or what can be done now) and its badge (empty: no badge).
struct EntryLook {
    std::string timer;
    std::string badge;
    bool operator==(const EntryLook&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const EntryLook& look) {
    return os << "{timer \"" << look.timer << "\", badge \"" << look.badge << "\"}";
}

namespace entry_look {
inline constexpr const char* kNow = "!";
inline constexpr const char* kSignIn = "Sign in";
inline constexpr const char* kClaim = "Claim";
inline constexpr const char* kDone = "Done";
inline constexpr const char* kTomorrow = "Tomorrow";
inline constexpr const char* kEnded = "Ended";
inline constexpr const char* kUnknown = "...";
} // namespace entry_look

// The wheel: the spins held on the badge, the free spin's countdown below.
EntryLook WheelEntryLook(int spins, const std::string& dailySpinTimer);
// The sign-in: "Sign in" with a badge while today's step can be taken, otherwise the time to the
// next local day, and "Done" once all seven are taken.
EntryLook DailyEntryLook(const engine::PrefStore& secure, engine::DateTime localNow);
// The online rewards: "Claim" with a badge when one is earned, otherwise the time to the next
// ("4 min", and "mm:ss" in its last minute), and "Tomorrow" when today's four are taken.
EntryLook OnlineEntryLook(const engine::PrefStore& secure, engine::DateTime localNow, double runSeconds);
// The mission: today's countdown, a badge once every task is done and the reward waits, "Done"
// once it is withdrawn, "Ended" past the third day.
EntryLook MissionEntryLook();

} // namespace Quorvin
