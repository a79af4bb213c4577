/*
 * Records the wanted art name and shows or hides the renderer's object to match; the name is kept
 * even when there is no renderer.
 */
#include "core/presentation/SpriteHelper.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessal::GameCore {

void SpriteHelper::SetPicture(const std::string& art) {
    picture_ = art;
    engine::SpriteRenderer* sprite = renderer.get();
    if (!sprite) return;
    if (!art.empty()) sprite->sprite = art;
    sprite->gameObject().SetActive(!art.empty());
}

} // namespace Tessal::GameCore
