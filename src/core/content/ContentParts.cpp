/*
 * Passes a content's colour on to the pictures in its object tree, with changeAlpha off for each
 * of them.
 */
#include "core/content/ContentParts.h"

#include "core/content/IColorAwareSprite.h"

#include <vector>

namespace Tessal::GameCore {

void RepaintSprites(engine::GameObject& object, ItemColor color) {
    std::vector<IColorAwareSprite*> sprites;
    object.GetComponentsInChildren(sprites, true);
    for (IColorAwareSprite* s : sprites)
        s->SetColor(color, false);
}

} // namespace Tessal::GameCore
