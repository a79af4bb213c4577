#pragma once

#include "core/content/ISlotModifier.h"
#include "core/field/BigContent.h"

namespace Tessal::GameCore {

// A modifier that covers several slots (its shape).
class IBigModifier : public BigContent<ISlotModifier> {};

} // namespace Tessal::GameCore
