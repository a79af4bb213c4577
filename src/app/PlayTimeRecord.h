#pragma once

#include "engine/prefs/PrefStore.h"

#include <ctime>

namespace Quorvin {

// The day number of a local date: year * 10000 + month * 100 + day.
int DayNumber(const std::tm& local);

inline constexpr int kSecondsPerDay = 24 * 60 * 60;

// Adds today's play time to the secure store at quit. `local` is the local clock now;
// `secondsSinceStart` how long the application ran by the wall clock (never its frames). A clock
// set back changes nothing; a day's total stops at the seconds of a day.
void RecordPlayTime(engine::PrefStore& secure, const std::tm& local, double secondsSinceStart);

} // namespace Quorvin
