#pragma once

#include "core/base/ItemColor.h"

namespace Tessal::GameCore {

// A picture that follows its content's colour (a tint or a sprite per colour); implemented by the
// presentation's colour-aware sprite component.
class IColorAwareSprite {
public:
    virtual ~IColorAwareSprite() = default;
    virtual void SetColor(ItemColor color, bool changeAlpha) = 0;
};

} // namespace Tessal::GameCore
