#pragma once

#include "core/BigContent.h"
#include "core/ISlotModifier.h"

namespace Tessal::GameCore {

// A modifier that covers several slots (its shape).
class IBigModifier : public BigContent<ISlotModifier> {};

} // namespace Tessal::GameCore
