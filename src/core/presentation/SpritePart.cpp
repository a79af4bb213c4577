/*
 * Builds the picture children of a prototype. Both builders create a child under the owner, place
 * it and give it a sprite renderer sized by ReadSize. BuildSprite may add a ColorAwareSprite that
 * holds the renderer, the art pattern and the fallback; BuildSpriteHelper instead puts a
 * SpriteHelper on the owner and leaves the child hidden.
 */
#include "core/presentation/SpritePart.h"
#include "core/presentation/SpriteHelper.h"

#include "core/content/ContentKinds.h"
#include "core/content/PrototypeData.h"
#include "core/presentation/ColorAwareSprite.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdio>

namespace Tessal::GameCore {

namespace {

// Reads "0.5 0.8" as width and height and a lone "0.5" as a square of 0.5 by 0.5. Missing or
// unreadable text leaves 0 by 0.
engine::Vec2 ReadSize(const PrototypeNode& node) {
    engine::Vec2 size{0, 0};
    const std::string text = node.String("size");
    if (!text.empty() && std::sscanf(text.c_str(), "%f %f", &size.x, &size.y) == 1) size.y = size.x;
    return size;
}

void BuildSprite(engine::GameObject& owner, const PrototypeNode& node) {
    const std::string art = node.String("sprite");
    engine::GameObject& object =
        owner.world().CreateObject(node.String("name", "Sprite"), &owner.transform());
    object.transform().SetLocalPosition({node.Float("x", 0), node.Float("y", 0), 0});
    const bool perColor = art.find("{color}") != std::string::npos;
    // A name with {color} in it is a pattern and not an art name, so the renderer starts with the
    // fallback, which is empty unless given. Plain art is its own fallback.
    const std::string fallback = node.String("fallback", perColor ? std::string() : art);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(perColor ? fallback : art);
    sprite.size = ReadSize(node);
    sprite.sortingLayer = node.String("layer", sprite.sortingLayer);
    sprite.sortingOrder = node.Int("order", sprite.sortingOrder);
    sprite.color.a = node.Float("alpha", 1);
    const std::string aware = node.String("colorAware");
    // Read as text: a missing value or "false" leaves the picture plain, and any other value makes
    // it follow the colour.
    if (aware.empty() || aware == "false") return;
    auto& follower = object.AddComponent<ColorAwareSprite>();
    follower.sprite = sprite.Self<engine::SpriteRenderer>();
    follower.artPattern = art;
    follower.fallbackArt = fallback;
}

// A hidden picture over the content that a rule shows when it wants to mark it.
void BuildSpriteHelper(engine::GameObject& owner, const PrototypeNode& node) {
    engine::GameObject& object =
        owner.world().CreateObject(node.String("name", "Helper"), &owner.transform());
    object.transform().SetLocalPosition({node.Float("x", 0), node.Float("y", 0), 0});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(node.String("sprite"));
    sprite.size = ReadSize(node);
    sprite.sortingLayer = node.String("layer", sprite.sortingLayer);
    sprite.sortingOrder = node.Int("order", sprite.sortingOrder);
    // The helper sits on the owner and not on the child, as SetPicture switches the child on and
    // off.
    auto& helper = owner.AddComponent<SpriteHelper>();
    helper.renderer = sprite.Self<engine::SpriteRenderer>();
    // Starts hidden to match the helper's empty picture name, even when the element gives a
    // sprite.
    object.SetActive(false);
}

} // namespace

void RegisterSpritePart() {
    ContentKinds::RegisterPart("Sprite", BuildSprite);
    ContentKinds::RegisterPart("SpriteHelper", BuildSpriteHelper);
}

} // namespace Tessal::GameCore
