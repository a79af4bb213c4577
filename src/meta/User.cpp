/*
 * Derives a player's level and scores from the sessions map, changing nothing.
 */
#include "meta/User.h"

#include <limits>

namespace Quorvin {

int32_t User::level() const {
    int32_t highest = 0;
    for (const auto& [number, statistic] : sessions)
        if (statistic.complete() && number > highest) highest = number;
    // The largest 32-bit number is returned as it is, since adding one would overflow.
    return highest == std::numeric_limits<int32_t>::max() ? highest : highest + 1;
}

int32_t User::GetScore(int32_t level) const {
    auto found = sessions.find(level);
    return found == sessions.end() ? 0 : found->second.bestScore;
}

} // namespace Quorvin
