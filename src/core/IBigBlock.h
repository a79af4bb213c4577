#pragma once

#include "core/BigContent.h"
#include "core/IBlock.h"

namespace Tessal::GameCore {

// A block that covers several slots (its shape), shielding each of them.
class IBigBlock : public BigContent<IBlock> {};

} // namespace Tessal::GameCore
