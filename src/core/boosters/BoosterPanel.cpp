/*
 * Fills a row with one button for each booster that suits the running level. Enabling the panel
 * calls Fill, which takes the sorted prototypes from BoostersOf, drops those Validate refuses and
 * places a button for each of the rest. The level is read only at that moment, so after a change
 * of session or goals the panel must be filled again.
 */
#include "core/boosters/BoosterPanel.h"

#include "core/boosters/BoosterTargets.h"
#include "core/boosters/IBooster.h"
#include "core/boosters/IMultipleUseBooster.h"
#include "core/boosters/ISingleUseBooster.h"
#include "core/content/Content.h"
#include "core/session/SessionInfo.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Elements.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Tessal::GameCore {

BoosterPanel& BoosterPanel::Create(engine::World& world, engine::ui::RectTransform& parent, Type type) {
    engine::ui::RectTransform& rect = engine::ui::CreateElement(world, "BoosterPanel", parent);
    // Made inactive so that its kind is set before it fills itself.
    rect.gameObject().SetActive(false);
    // The component is added and given its type while the object is inactive; the SetActive(true)
    // below is what lets OnEnable fill the panel with the right kind.
    BoosterPanel& panel = rect.gameObject().AddComponent<BoosterPanel>();
    panel.type = type;
    rect.gameObject().SetActive(true);
    return panel;
}

void BoosterPanel::OnEnable() {
    Fill();
}

std::vector<engine::Ref<IBooster>> BoosterPanel::BoostersOf(Type type) {
    std::vector<engine::Ref<IBooster>> out;
    if (type == Type::SingleUse)
        for (const engine::Ref<ISingleUseBooster>& b : Content::GetPrefabList<ISingleUseBooster>())
            out.push_back(engine::RefCast<IBooster>(b));
    else
        for (const engine::Ref<IMultipleUseBooster>& b : Content::GetPrefabList<IMultipleUseBooster>())
            out.push_back(engine::RefCast<IBooster>(b));
    // Sorted so that the buttons' order does not depend on the registry's.
    std::sort(out.begin(), out.end(), [](const engine::Ref<IBooster>& a, const engine::Ref<IBooster>& b) {
        return a->name() < b->name();
    });
    return out;
}

bool BoosterPanel::Validate(const IBooster& booster) {
    // A null session is passed on as it is, and then every booster fits.
    return BoosterTargets::FitsSession(booster, SessionInfo::current.get());
}

void BoosterPanel::Fill() {
    engine::ui::RectTransform* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    // Walks a copy of the list, so that destroying a child cannot disturb the loop. Every child
    // goes, not only the buttons, so nothing lasting can be kept under the panel.
    const std::vector<engine::Transform*> old = transform().children();
    for (engine::Transform* child : old)
        world().Destroy(child->gameObject());
    buttons.clear();
    if (!rect) return;
    std::vector<engine::Ref<IBooster>> shown = BoostersOf(type);
    std::erase_if(shown, [](const engine::Ref<IBooster>& b) { return !b || !Validate(*b); });
    // Side by side, centred on the panel.
    const float step = button.size.x + kSpacing;
    // Three buttons 240 wide give a step of 260 and centres at -260, 0 and 260. For an empty row
    // nothing is subtracted, as 0 - 1 would wrap round in the unsigned size.
    float x = -step * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2;
    for (const engine::Ref<IBooster>& booster : shown) {
        buttons.push_back(
            BoosterButton::Create(world(), *rect, button, {x, 0}, booster).Self<BoosterButton>());
        x += step;
    }
}

} // namespace Tessal::GameCore
