#pragma once

namespace Tessal::GameCore {

// Registers the kit's chip-motion models ("Straight", the default, and "Realistic"); a second call
// changes nothing.
void RegisterKitChipPhysics();

} // namespace Tessal::GameCore
