#pragma once

namespace Tessal::GameCore {

// When the state of a running level is emptied.
enum class KitReset {
    // The level's field is removed: the tables of its slots and what they point to (the slot
    // tables, the contents being destroyed, the last swap, the rocket targets) go with it. The
    // session and the hooks stay: the end of a level still reads them.
    FieldRemoved,
    // The game scene loads, or a test starts or ends: all of it, the running session, the selected
    // level, the hooks on Project and the generators' prototype maps too.
    SceneLoad,
};

// The state of one running level lives in statics of the kit's classes, in every folder. This is
// the one function that empties it. What it empties is listed in one place, the kit's assembly
// (AssembleKit, kit/Kit.cpp), which installs it; before the kit is assembled there is nothing to
// empty.
void ResetKitState(KitReset when);

// Installs the function that empties the state (AssembleKit does).
void InstallKitReset(void (*reset)(KitReset when));

} // namespace Tessal::GameCore
