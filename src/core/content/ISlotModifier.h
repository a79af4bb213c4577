#pragma once

#include "core/content/ISlotContent.h"

namespace Tessal::GameCore {

// A layer under or over a slot (dirt, a generator); a slot holds any number of them.
class ISlotModifier : public ISlotContent {};

} // namespace Tessal::GameCore
