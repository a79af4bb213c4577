/*
 * Gives the session its field through the field assistant and copes with a scene that has none:
 * creation then logs an error and returns an empty routine, and removal kills the live contents
 * directly. Moving the window changes the session first, and the scene only if the window moved.
 */
#include "core/session/SessionField.h"

#include "core/base/KitState.h"
#include "core/content/ILiveContent.h"
#include "core/field/FieldAssistant.h"
#include "core/motion/SettleTest.h"
#include "core/session/SessionInfo.h"

#include "engine/Log.h"

namespace Tessal::GameCore {

engine::Routine CreateSessionField() {
    if (FieldAssistant* field = FieldAssistant::main()) return field->CreateField();
    engine::Log::Error("There is no field assistant: the level has no field");
    return {};
}

void RemoveSessionField() {
    if (FieldAssistant* field = FieldAssistant::main())
        field->RemoveField();
    else
        ILiveContent::KillEverything();
    // Runs on both paths, after the contents are gone.
    ResetKitState(KitReset::FieldRemoved);
}

bool SessionFieldIsStill() {
    return IsFieldStill();
}

bool UpdateSessionWindow(SessionInfo& session, bool force) {
    const bool moved = session.DeepIndexUpdate(force);
    // The field follows its window: centred on the view, the rows outside it cut away.
    if (moved)
        if (FieldAssistant* field = FieldAssistant::main()) field->setSceneFolderPosition();
    return moved;
}

} // namespace Tessal::GameCore
