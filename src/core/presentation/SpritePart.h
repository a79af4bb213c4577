#pragma once

namespace Tessal::GameCore {

// Lets prototypes show pictures: each <Sprite> of a prototype's Visuals becomes a child object
// with a sprite renderer, made colour-aware when the element says so. Attributes: name (the child
// object), sprite (art name; "{color}" for a silhouette per colour), fallback (art for colourless
// values), colorAware, size ("w h" in world units), layer, order, alpha, x, y. A <SpriteHelper>
// (name, sprite, size, layer, order, x, y) adds a hidden picture a rule can show (SpriteHelper).
void RegisterSpritePart();

} // namespace Tessal::GameCore
