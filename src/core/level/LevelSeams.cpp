/*
 * Sends session requests to the session assistant when there is one and supplies a fallback when
 * there is none.
 */
#include "core/level/LevelSeams.h"

#include "core/level/LevelDesign.h"
#include "core/session/SessionAssistant.h"
#include "core/session/SessionInfo.h"

#include <memory>

namespace Tessal::GameCore {

void StartSession(const LevelDesign& design) {
    if (SessionAssistant* assistant = SessionAssistant::main()) {
        assistant->StartSession(design);
        return;
    }
    // The session is constructed before the assignment, so if its constructor throws, the previous
    // one stays current.
    SessionInfo::current = std::make_shared<SessionInfo>(design);
}

bool SaveSessionsSwitch() {
    const SessionAssistant* assistant = SessionAssistant::main();
    return !assistant || assistant->save_sessions;
}

engine::Transform* FieldSceneFolder() {
    return nullptr;
}

} // namespace Tessal::GameCore
