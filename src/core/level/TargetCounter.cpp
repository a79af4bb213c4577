/*
 * Builds the goal counters and switches them from a number to a tick. Create in the header first
 * calls Build for the object tree, then adds the counter component, then calls Wire, which finds
 * the parts again by name and stores references to them. ShowValue and Complete work through those
 * references.
 */
#include "core/level/TargetCounter.h"

#include "core/content/ContentParts.h"
#include "core/level/ILevelGoal.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessal::GameCore {

using engine::ui::CreateElement;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

// Setting text does not reactivate a number that Complete has hidden.
void TargetCounter::ShowValue(std::string text) {
    if (counter) counter->SetText(std::move(text));
}

void TargetCounter::Complete() {
    complete = true;
    if (counter) counter->gameObject().SetActive(false);
    if (tick) tick->gameObject().SetActive(true);
    // The clip is optional: without it the counter still swaps the number for the tick.
    if (animator && animator->HasClip(kCompleteClip)) animator->Play(kCompleteClip);
}

engine::GameObject& TargetCounter::Build(engine::World& world, ILevelGoal& goal,
                                         std::string_view iconSprite) {
    RectTransform& root = CreateElement(world, ILevelGoal::GetName(goal.name()) + "Counter", nullptr);
    root.SetSizeDelta({kWidth, kHeight});

    // Wire looks up "Icon", "Counter" and "Tick" by these exact names, so a rename has to be made
    // in both places.
    RectTransform& iconRect = CreateElement(world, "Icon", root);
    iconRect.SetAnchors({0, 0.3f}, {1, 1});
    iconRect.SetOffsets({15, 0}, {-15, -5});
    Image& image = iconRect.gameObject().AddComponent<Image>();
    image.SetSprite(std::string(iconSprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);

    RectTransform& textRect = CreateElement(world, "Counter", root);
    // The number ends at 0.32 of the height and the icon starts at 0.3, so their areas overlap by
    // 0.02, or 3.4 of the 170 units.
    textRect.SetAnchors({0, 0}, {1, 0.32f});
    textRect.SetOffsets({0, 0}, {0, 0});
    Text& text = textRect.gameObject().AddComponent<Text>();
    text.SetFontSize(44);
    text.SetRaycastTarget(false);

    RectTransform& tickRect = CreateElement(world, "Tick", root);
    tickRect.SetAnchors({0.2f, 0}, {0.8f, 0.32f});
    tickRect.SetOffsets({0, 0}, {0, 0});
    Image& tickImage = tickRect.gameObject().AddComponent<Image>();
    tickImage.SetSprite("goal_tick");
    tickImage.SetPreserveAspect(true);
    tickImage.SetRaycastTarget(false);
    // Hidden until Complete shows it in the strip the number occupied.
    tickRect.gameObject().SetActive(false);

    // Wire dereferences the Animator without a null check, so it must be added here even if no
    // clip is ever played.
    root.gameObject().AddComponent<engine::Animator>();
    return root.gameObject();
}

void TargetCounter::Wire(ILevelGoal& goal) {
    engine::GameObject& object = gameObject();
    mode = goal.Self<ILevelGoal>();
    nodeTarget = object.GetComponent<RectTransform>()->Self<RectTransform>();
    animator = object.GetComponent<engine::Animator>()->Self<engine::Animator>();
    if (engine::Transform* t = transform().Find("Icon"))
        icon = t->gameObject().GetComponent<Image>()->Self<Image>();
    if (engine::Transform* t = transform().Find("Counter"))
        counter = t->gameObject().GetComponent<Text>()->Self<Text>();
    if (engine::Transform* t = transform().Find("Tick"))
        tick = t->gameObject().GetComponent<Image>()->Self<Image>();
}

void TargetCounterColor::SetColor(ItemColor color) {
    color_ = color;
    RepaintSprites(gameObject(), color);
}

} // namespace Tessal::GameCore
