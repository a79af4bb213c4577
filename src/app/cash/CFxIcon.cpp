/*
 * Builds a flying icon as three nested elements of equal size, with the picture on the innermost,
 * and gives the component references to the two inner ones.
 */
#include "app/cash/CFxIcon.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quorvin {

CFxIcon& CFxIcon::Create(engine::World& world, engine::Transform& parent, const FxIconTemplate& look,
                         engine::Vec3 at) {
    engine::ui::RectTransform& root = engine::ui::CreateElement(world, "FxIcon", &parent);
    root.SetSizeDelta(look.size);
    // A world position, set after parenting, so the icon starts at `at` wherever the parent
    // stands.
    root.transform().SetPosition(at);
    engine::ui::RectTransform& jump = engine::ui::CreateElement(world, "JumpLayer", root);
    jump.SetSizeDelta(look.size);
    engine::ui::RectTransform& icon = engine::ui::CreateElement(world, "IconLayer", jump);
    icon.SetSizeDelta(look.size);
    engine::ui::Image& image = icon.gameObject().AddComponent<engine::ui::Image>();
    image.SetSprite(look.sprite);
    image.SetPreserveAspect(true);
    // As a raycast target the picture would catch taps meant for whatever it flies over.
    image.SetRaycastTarget(false);
    CFxIcon& fx = root.gameObject().AddComponent<CFxIcon>();
    fx.jumpLayer = jump.gameObject().Self();
    fx.iconLayer = icon.gameObject().Self();
    return fx;
}

} // namespace Quorvin
