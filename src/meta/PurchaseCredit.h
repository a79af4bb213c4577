#pragma once

#include "engine/prefs/PrefStore.h"

#include <string_view>

namespace Quorvin {

// What a paid store order gives the player: a coin pack's coins or the no-adverts flag, written to
// the secure store. The coins are left unflushed: the store flushes them together with the order's
// removal, so that a crash keeps both or neither. False for a product the game does not sell.
bool creditPurchase(engine::PrefStore& secure, std::string_view pid);

} // namespace Quorvin
