#pragma once

#include "core/base/KitState.h"

namespace Tessal::GameCore {

// Puts the kit together: registers its content kinds (slots, chips, generators, the swap rule,
// bombs, effects) and chip-motion models, installs the hooks through which its lower folders reach
// the higher ones (the session, the chips' motion), and installs ResetKitState. The game scene, the
// tools and every test fixture call it before the kit runs; later calls change nothing.
void AssembleKit();

} // namespace Tessal::GameCore
