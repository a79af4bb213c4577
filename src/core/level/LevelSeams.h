#pragma once

namespace engine {
class Transform;
}

namespace Tessal::GameCore {

class LevelDesign;

// The catalogue's and the session's ties to parts of the game that are built elsewhere, kept
// together in one place.

// Starts a session on the level: the session assistant's StartSession once it exists. Until then the
// session is built, baked and made current, which is what the catalogue itself owes the level.
// Throws when the level cannot be baked.
void StartSession(const LevelDesign& design);

// The session assistant's `save_sessions` switch; on while there is no session assistant.
bool SaveSessionsSwitch();

// The field's scene folder, where goals are placed; none (the scene root) while there is no field.
engine::Transform* FieldSceneFolder();

} // namespace Tessal::GameCore
