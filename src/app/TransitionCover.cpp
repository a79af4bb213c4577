/*
 * Builds the black cover and passes its alpha on to the canvas group that shares its object.
 * Create leaves it transparent and inactive but kept across scene loads, so a user calls Show
 * before fading and Hide afterwards.
 */
#include "app/TransitionCover.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"

namespace Quorvin {

using namespace engine::ui;

TransitionCover& TransitionCover::Create(engine::World& world) {
    Canvas& canvas = CreateCanvas(world, "TransitionCover", 2000);
    world.DontDestroyOnLoad(canvas.gameObject());
    RectTransform& fill = CreateElement(world, "Cover", canvas.rectTransform());
    fill.Stretch();
    fill.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 1});
    canvas.gameObject().AddComponent<CanvasGroup>();
    auto& cover = canvas.gameObject().AddComponent<TransitionCover>();
    // Comes after the CanvasGroup is added, as SetAlpha would otherwise find no group to set.
    cover.SetAlpha(0);
    canvas.gameObject().SetActive(false);
    return cover;
}

void TransitionCover::SetAlpha(float a) {
    alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a);
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(alpha_);
}

} // namespace Quorvin
