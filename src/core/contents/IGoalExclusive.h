#pragma once

namespace Tessal::GameCore {

class ILevelGoal;

// A content (or booster) that belongs with some goals only: the level editor and the booster panel
// offer it only with a goal it is compatible with.
class IGoalExclusive {
public:
    virtual ~IGoalExclusive() = default;
    virtual bool IsCompatibleWithGoal(const ILevelGoal& goal) const = 0;
};

} // namespace Tessal::GameCore
