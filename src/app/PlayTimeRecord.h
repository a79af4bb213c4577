#pragma once

#include "engine/prefs/PrefStore.h"

#include <ctime>

namespace Quorvin {

// The day number of a local date: year * 10000 + month * 100 + day.
int DayNumber(const std::tm& local);

// Adds today's play time to the secure store at quit. `local` is the local clock now;
// `secondsSinceStart` how long the application ran. A clock set back changes nothing.
void RecordPlayTime(engine::PrefStore& secure, const std::tm& local, double secondsSinceStart);

} // namespace Quorvin
