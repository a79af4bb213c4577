/*
 * Passes a content's colour on to one picture component of the same object. The target field picks
 * the component, which is looked up on each call instead of being stored, and the action field
 * decides whether a colour becomes a tint from RealColors or an art name from the sprites list.
 * Tints go through ITintable, while art names need a case per component type. When the component
 * is absent, setters do nothing and getters give white or an empty name.
 */
#include "core/presentation/SetSpriteColor.h"

#include "core/presentation/ParticleBurst.h"
#include "core/presentation/RealColors.h"

#include "engine/GameObject.h"
#include "engine/anim/ITintable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessal::GameCore {

engine::ITintable* SetSpriteColor::Picture() const {
    switch (target) {
    case Target::Sprite:
        return GetComponent<engine::SpriteRenderer>();
    case Target::Image:
        return GetComponent<engine::ui::Image>();
    case Target::Text:
        return GetComponent<engine::ui::Text>();
    case Target::ParticleSystem:
        return GetComponent<ParticleBurst>();
    case Target::TrailRenderer:
        return nullptr;
    }
    return nullptr;
}

// Setting by ItemColor ends in the engine::Color overload or in SetSprite, depending on the
// action; changeAlpha matters only for tints.
void SetSpriteColor::SetColor(ItemColor color, bool changeAlpha) {
    if (action == Action::ChangeColor) {
        engine::Color tint = RealColors::Get(color);
        // Keeps the picture's present alpha, so a half-faded one stays at 0.5 when it turns red.
        // The this-> is needed because the parameter hides the method color().
        if (!changeAlpha) tint.a = this->color().a;
        SetColor(tint);
        return;
    }
    // A colour with no entry, or with an empty art name, leaves the current picture as it is.
    if (auto art = GetSprite(color); art && !art->empty()) SetSprite(*art);
}

std::optional<std::string> SetSpriteColor::GetSprite(ItemColor color) const {
    for (const SpriteInfo& info : sprites)
        if (info.color == color) return info.sprite;
    return std::nullopt;
}

engine::Color SetSpriteColor::color() const {
    const engine::ITintable* picture = Picture();
    return picture ? picture->tint() : engine::Color::White();
}

void SetSpriteColor::SetColor(engine::Color color) {
    if (engine::ITintable* picture = Picture()) picture->SetTint(color);
}

std::string SetSpriteColor::sprite() const {
    switch (target) {
    case Target::Sprite:
        if (auto* s = GetComponent<engine::SpriteRenderer>()) return s->sprite;
        break;
    case Target::Image:
        if (auto* i = GetComponent<engine::ui::Image>()) return i->sprite();
        break;
    case Target::ParticleSystem:
        if (auto* p = GetComponent<ParticleBurst>()) return p->sprite;
        break;
    case Target::Text:
    case Target::TrailRenderer:
        break;
    }
    return {};
}

void SetSpriteColor::SetSprite(const std::string& name) {
    switch (target) {
    case Target::Sprite:
        if (auto* s = GetComponent<engine::SpriteRenderer>()) s->sprite = name;
        break;
    case Target::Image:
        if (auto* i = GetComponent<engine::ui::Image>()) i->SetSprite(name);
        break;
    case Target::ParticleSystem:
        // Emit reads the name when it makes a spark, so sparks already in flight keep their old
        // art.
        if (auto* p = GetComponent<ParticleBurst>()) p->sprite = name;
        break;
    case Target::Text:
    case Target::TrailRenderer:
        break;
    }
}

} // namespace Tessal::GameCore
