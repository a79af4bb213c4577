#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {
class GameObject;
}

namespace engine::ui {

// The layout of a UI element inside its parent's rectangle, as a designer sets it: anchors
// (fractions of the parent's rectangle the element is tied to), a pivot (the element's own point
// that sits at its position, and that it scales and turns about), the position of the pivot from
// the anchors and the size beyond the anchors' span.
//
// The object's Transform stays the truth for position, scale and rotation, so transform tweens
// and animations move UI elements as they move anything else: the anchored position is the local
// position seen from the anchors. When the parent's rectangle changes, Layout() moves the element
// so that its anchored position is kept (the UI system does it every frame before drawing).
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Each keeps the anchored position and the size delta, as the editor's fields do.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 v);

    // The element's edges from its anchors' corners (lower-left and upper-right).
    Vec2 offsetMin();
    Vec2 offsetMax();
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);
    // Sets the size whatever the anchors' span.
    void SetSize(Vec2 size);

    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's local space; empty without a parent element.
    Rect parentRect() const;
    RectTransform* parentElement() const;

    // Corners in UI space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> UiCorners() const;
    // The same for any rectangle of the element's local space.
    std::array<Vec2, 4> UiCornersOf(Rect local) const;
    // The axis-aligned bounds of the corners (the element's rectangle when it is not turned).
    Rect UiBounds() const;
    Vec2 UiToLocal(Vec2 ui) const;
    bool ContainsUiPoint(Vec2 ui) const { return rect().Contains(UiToLocal(ui)); }

    // Keeps the anchored position after the parent's rectangle changed; then lays out the children.
    void Layout();

private:
    Vec2 AnchorReference() const;
    void Bind();
    void Rebind(Vec2 keptAnchoredPosition);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 boundReference_{};
    bool bound_ = false;
};

// The element of a UI object, added when it has none yet (as UI components always need one).
RectTransform& RectTransformOf(GameObject& object);

} // namespace engine::ui
