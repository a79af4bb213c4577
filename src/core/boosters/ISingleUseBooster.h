#pragma once

#include "core/boosters/IBooster.h"

namespace Tessal::GameCore {

// A booster that acts at once, with no target to choose.
class ISingleUseBooster : public IBooster {};

} // namespace Tessal::GameCore
