/*
 * Enrols the sprite with the Graphics service when enabled and withdraws it when disabled, if that
 * service is found.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    engine().Service<Graphics>().Enrol(*this);
}

void SpriteRenderer::OnDisable() {
    if (auto* g = engine().FindService<Graphics>()) g->Leave(*this);
}

} // namespace engine
