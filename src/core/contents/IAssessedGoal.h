#pragma once

namespace Tessal::GameCore {

class Slot;

// A level goal that can say how much destroying the content of a slot would help it; rockets fly
// to the slots that help the unfinished goals most.
class IAssessedGoal {
public:
    virtual ~IAssessedGoal() = default;
    virtual int GetAssess(const Slot& slot) const = 0;
};

} // namespace Tessal::GameCore
