#pragma once

#include "core/content/IBlock.h"
#include "core/field/BigContent.h"

namespace Tessal::GameCore {

// A block that covers several slots (its shape), shielding each of them.
class IBigBlock : public BigContent<IBlock> {};

} // namespace Tessal::GameCore
