#pragma once

namespace Quorvin {

// Tells a new press from the second half of a double tap: a press within `seconds` of the last one
// taken is the same tap. Times are the engine's real time since start.
class PressGuard {
public:
    static constexpr double kRepeatSeconds = 0.8;

    bool take(double now) {
        if (last_ >= 0 && now - last_ < kRepeatSeconds) return false;
        last_ = now;
        return true;
    }

private:
    double last_ = -1;
};

} // namespace Quorvin
