#include "core/LevelSeams.h"

#include "core/LevelDesign.h"
#include "core/SessionInfo.h"

#include <memory>

namespace Tessal::GameCore {

namespace {
int randomSeed = 0;
} // namespace

void StartSession(const LevelDesign& design) {
    // The session assistant adds the rest of a start here: stopping its routines, running the rule
    // and announcing LevelInitialedEvent.
    SessionInfo::current = std::make_shared<SessionInfo>(design);
}

bool SaveSessionsSwitch() {
    return true;
}

engine::Transform* FieldSceneFolder() {
    return nullptr;
}

int ProjectRandomSeed() {
    return randomSeed;
}

void SetProjectRandomSeed(int seed) {
    randomSeed = seed;
}

} // namespace Tessal::GameCore
