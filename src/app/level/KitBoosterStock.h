#pragma once

namespace Quorvin {

// The kit's booster buttons show the player's stock of each booster item from the profile, and
// show it anew whenever the game's item counters refresh.
void installKitBoosterStock();
void uninstallKitBoosterStock();

} // namespace Quorvin
