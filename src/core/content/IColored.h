#pragma once

#include "core/base/ItemColor.h"

namespace Tessal::GameCore {

// Content that has a colour.
class IColored {
public:
    virtual ~IColored() = default;
    virtual ItemColor color() const = 0;
    virtual void SetColor(ItemColor value) = 0;
};

} // namespace Tessal::GameCore
