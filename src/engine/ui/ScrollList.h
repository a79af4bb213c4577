#pragma once

#include "engine/Behaviour.h"
#include "engine/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A list scrolled by dragging: its content element (a direct child of the viewport) moves with
// the pointer and is held inside the viewport, so neither end can be dragged past its edge. A
// flick carries on and slows down (in unscaled time). Put a RectMask on the viewport to clip rows.
class ScrollList : public Behaviour, public IDragHandler {
public:
    Signal<Vec2> onValueChanged; // the normalised position

    void SetContent(RectTransform* content);
    RectTransform* content() const { return content_.get(); }
    // The visible window; the list's own element by default.
    void SetViewport(RectTransform* viewport);
    RectTransform& viewport();
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // The share of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;

    // 0..1 on each axis: x 0 at the left end, y 1 at the top.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    struct Bounds {
        Rect view, content; // in the viewport's local space
    };
    Bounds Measure();
    // Moves the content by `delta` (viewport space) and back inside the viewport.
    Vec2 MoveContent(Vec2 delta);
    Vec2 ClampOffset(const Bounds& b) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vec2 pointerStart_, contentStart_;
    Vec2 previousContent_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 lastNormalized_{-1, -1};
};

} // namespace engine::ui
