#pragma once

#include "meta/MissionType.h"

#include <functional>
#include <string_view>

namespace Quorvin {

// Where the level screen's features advance a mission task. The mission installs its counter
// here; until it does, an advance is only logged.
class MissionTasks {
public:
    using Counter = std::function<void(MissionType, int)>;
    static void install(Counter counter);
    static void increaseTaskProgress(MissionType type, int amount);
    static std::string_view name(MissionType type);

private:
    static inline Counter counter_;
};

} // namespace Quorvin
