/*
 * Turns a read layout document into live objects, walking the node tree from the root down. Build
 * makes one object per node, sets its rectangle, adds the widget its kind asks for, records the
 * result and then recurses. BuiltLayout collects the objects and button actions, with pointers
 * back into the document.
 */
#include "engine/ui/LayoutBuilder.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Shared by images and buttons, since a button's look is an Image component on the same object.
void Paint(Image& image, const LayoutNode& node) {
    image.SetSprite(node.sprite);
    image.SetColor(node.color);
    image.SetPreserveAspect(node.preserveAspect);
    image.SetFill(node.fill);
    image.SetFillAmount(node.fillAmount);
    image.SetRaycastTarget(node.raycast);
}

void Build(World& world, const LayoutNode& node, Transform* parent, BuiltLayout& out) {
    RectTransform& rect = CreateElement(world, node.name.empty() ? "Element" : node.name, parent);
    rect.SetAnchors(node.anchorMin, node.anchorMax);
    rect.SetPivot(node.pivot);
    rect.SetSizeDelta(node.size);
    rect.SetAnchoredPosition(node.position);
    rect.transform().SetLocalRotation(node.rotation);
    rect.transform().SetLocalScale({node.scale, node.scale, 1});
    GameObject& object = rect.gameObject();
    // A canvas group exists only when alpha has a value; without one, blocksRaycasts has no effect
    // here.
    if (node.alpha) {
        CanvasGroup& group = object.AddComponent<CanvasGroup>();
        group.SetAlpha(*node.alpha);
        group.SetBlocksRaycasts(node.blocksRaycasts);
    }
    switch (node.kind) {
    case LayoutKind::Element:
        break;
    case LayoutKind::Image:
        Paint(object.AddComponent<Image>(), node);
        break;
    case LayoutKind::Text: {
        Text& text = object.AddComponent<Text>();
        text.SetText(node.text);
        text.style() = node.style;
        text.SetColor(node.color);
        text.SetRaycastTarget(node.raycast);
        break;
    }
    case LayoutKind::Button: {
        Paint(object.AddComponent<Image>(), node);
        Button& button = object.AddComponent<Button>();
        button.SetClickSound(node.sound);
        button.SetInteractable(node.interactable);
        // The action is only noted, not bound, and a button without one gets no entry.
        if (!node.action.empty()) out.actions.push_back({&node, button.Self<Button>()});
        break;
    }
    }
    // Recorded before the recursion, so objects runs parent first and its front is the root, which
    // BuildLayout relies on.
    out.objects.push_back({&node, object.Self()});
    for (const LayoutNode& child : node.children)
        Build(world, child, &object.transform(), out);
    // Inactive last, so that the children are made while their parent still takes them in.
    if (!node.active) object.SetActive(false);
}

} // namespace

// Compares the document's names, so an unnamed element is not found under its fallback "Element".
GameObject* BuiltLayout::Find(std::string_view name) const {
    for (const Made& m : objects)
        if (m.node->name == name) return m.object.get();
    return nullptr;
}

BuiltLayout BuildLayout(World& world, const LayoutDocument& document, Transform* parent) {
    BuiltLayout out;
    Build(world, document.root, parent, out);
    if (!out.objects.empty()) out.root = out.objects.front().object;
    return out;
}

} // namespace engine::ui
