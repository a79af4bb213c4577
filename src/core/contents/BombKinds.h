#pragma once

namespace Tessal::GameCore {

// The special chips, their mixes and effects, and the reaction that frees rocket targets.
void RegisterBombKinds();

} // namespace Tessal::GameCore
