#pragma once

#include "engine/Math.h"

namespace engine {

// Anything drawn with a colour that animations, tweens and colour-aware sprites may change:
// sprite renderers, UI graphics, texts (and canvas groups, through the alpha only).
class ITintable {
public:
    virtual ~ITintable() = default;
    virtual Color tint() const = 0;
    virtual void SetTint(Color color) = 0;
};

} // namespace engine
