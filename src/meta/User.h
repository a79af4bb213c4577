#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Quorvin {

// What is known of a player: a name and the results of each level played.
class User {
public:
    // One level's results; every count is of sessions that ended.
    struct LevelStatistic {
        int32_t bestScore = 0; // best score of a won session
        int32_t totalCount = 0;
        int32_t successedCount = 0;
        int32_t failedCount = 0;
        int32_t escapedCount = 0;

        bool complete() const { return bestScore > 0; }
        bool operator==(const LevelStatistic&) const = default;
    };

    virtual ~User() = default;

    std::map<int32_t, LevelStatistic> sessions; // by level number
    std::string facebookID;                     // not saved
    std::string name;

    // One more than the highest level with a best score; 1 when there is none.
    int32_t level() const;
    // The level's best score, 0 when it was never played.
    int32_t GetScore(int32_t level) const;
};

} // namespace Quorvin
