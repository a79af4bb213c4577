#pragma once

#include "core/content/IColorAwareSprite.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace Tessal::GameCore {

// Makes a sprite follow its content's colour: the tint of the colour table and, when the picture
// has a silhouette per colour (its art name holds "{color}"), that colour's shape, so that players
// who cannot tell the colours apart still tell the chips apart.
class ColorAwareSprite : public engine::Component, public IColorAwareSprite {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    // The art name; "{color}" in it is replaced by the colour's name in lower case ("red").
    std::string artPattern;
    std::string fallbackArt;
    ItemColor shown = ItemColor::Uncolored;

    void SetColor(ItemColor color, bool changeAlpha) override;
};

} // namespace Tessal::GameCore
