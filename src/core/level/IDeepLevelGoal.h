#pragma once

namespace Tessal::GameCore {

enum class DeepLevelDirection;

// A goal that moves the visible window of a tall level.
class IDeepLevelGoal {
public:
    virtual ~IDeepLevelGoal() = default;
    virtual DeepLevelDirection GetDirection() const = 0;
    virtual int ChangeDeepIndex() = 0;
};

} // namespace Tessal::GameCore
