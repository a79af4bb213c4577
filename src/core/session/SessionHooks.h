#pragma once

namespace Tessal::GameCore {

// Installs the session's answers to the folders below it (ContentHooks, LevelHooks, FieldHooks):
// they read the running session (SessionInfo::current) and the scene's session assistant. A second
// call changes nothing.
void InstallSessionHooks();

} // namespace Tessal::GameCore
