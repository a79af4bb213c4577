/*
 * Moves a content element under a viewport by drag, by coasting and by normalised position. All
 * three go through MoveContent, which applies a movement, measures the result in the viewport's
 * local space and adds the correction from ClampOffset. Drag handlers only place the content;
 * LateUpdate derives the speed from how far it moved, coasts after the release and reports a
 * changed position. Without content these steps do nothing.
 */
#include "engine/ui/ScrollList.h"

#include "engine/ui/RefTo.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

Rect BoundsIn(RectTransform& element, RectTransform& space) {
    // All four corners are taken because an element turned relative to the space may have its
    // extremes at any of them.
    auto corners = element.UiCorners();
    Vec2 lo = space.UiToLocal(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = space.UiToLocal(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

} // namespace

void ScrollList::SetContent(RectTransform* content) {
    content_ = RefTo(content);
}

void ScrollList::SetViewport(RectTransform* viewport) {
    viewport_ = RefTo(viewport);
}

RectTransform& ScrollList::viewport() {
    if (RectTransform* v = viewport_.get()) return *v;
    return RectTransformOf(gameObject());
}

// The content must be set; callers check content_ first.
ScrollList::Bounds ScrollList::Measure() {
    RectTransform& view = viewport();
    return {view.rect(), BoundsIn(*content_, view)};
}

// Returns what to add to bring the content back, zero when it already covers the window. With a
// view from y -100 to 100 and content 500 high, a top at 80 gives +20 and a bottom at -80 gives
// -20.
Vec2 ScrollList::ClampOffset(const Bounds& b) const {
    Vec2 offset;
    if (horizontal) {
        // A row narrower than the window stays at its left edge.
        if (b.content.width <= b.view.width || b.content.x > b.view.x)
            offset.x = b.view.x - b.content.x;
        else if (b.content.max().x < b.view.max().x)
            offset.x = b.view.max().x - b.content.max().x;
    }
    if (vertical) {
        // A list shorter than the window stays at its top.
        if (b.content.height <= b.view.height || b.content.max().y < b.view.max().y)
            offset.y = b.view.max().y - b.content.max().y;
        else if (b.content.y > b.view.y)
            offset.y = b.view.y - b.content.y;
    }
    return offset;
}

Vec2 ScrollList::MoveContent(Vec2 delta) {
    if (!content_) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Transform& t = content_->transform();
    Vec3 before = t.localPosition();
    t.SetLocalPosition({before.x + delta.x, before.y + delta.y, before.z});
    // Measured after the move, since the bounds come from the Transform. The correction is
    // returned so that the caller can tell which axis hit an end.
    Vec2 correction = ClampOffset(Measure());
    Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x + correction.x, p.y + correction.y, p.z});
    return correction;
}

Vec2 ScrollList::normalizedPosition() {
    if (!content_) return {0, 1};
    Bounds b = Measure();
    // An axis with nothing to scroll reports its start: left or top.
    Vec2 n{0, 1};
    const float spareX = b.content.width - b.view.width;
    const float spareY = b.content.height - b.view.height;
    if (spareX > 0) n.x = std::clamp((b.view.x - b.content.x) / spareX, 0.0f, 1.0f);
    // With a view 200 high and content 500 high, 300 is spare; a content top 75 above the view's
    // top gives 1 - 75 / 300 = 0.75.
    if (spareY > 0) n.y = std::clamp(1 - (b.content.max().y - b.view.max().y) / spareY, 0.0f, 1.0f);
    return n;
}

void ScrollList::SetNormalizedPosition(Vec2 n) {
    if (!content_) return;
    Bounds b = Measure();
    Vec2 delta;
    const float spareX = b.content.width - b.view.width;
    const float spareY = b.content.height - b.view.height;
    // Solves the formula of normalizedPosition for the content's edge and moves by the difference
    // from where it is now.
    if (spareX > 0) delta.x = (b.view.x - std::clamp(n.x, 0.0f, 1.0f) * spareX) - b.content.x;
    if (spareY > 0)
        delta.y = (b.view.max().y + (1 - std::clamp(n.y, 0.0f, 1.0f)) * spareY) - b.content.max().y;
    MoveContent(delta);
    // Otherwise leftover coasting would carry the content away from the position just set.
    velocity_ = {};
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
    if (!content_) return;
    dragging_ = true;
    velocity_ = {};
    // From where the press began, so the content stays under the finger past the drag threshold.
    pointerStart_ = viewport().UiToLocal(e.pressPosition);
    contentStart_ = content_->transform().localPosition().xy();
    previousContent_ = contentStart_;
}

void ScrollList::OnDrag(const PointerEvent& e) {
    if (!content_ || !dragging_) return;
    Vec2 pointer = viewport().UiToLocal(e.position);
    // Worked out from the start of the drag, not by adding up steps, so after pulling past an end
    // the pointer must come back the same distance before the content moves again.
    Vec2 wanted = contentStart_ + (pointer - pointerStart_);
    Vec2 now = content_->transform().localPosition().xy();
    MoveContent(wanted - now);
}

void ScrollList::OnEndDrag(const PointerEvent&) {
    // The velocity is left in place for LateUpdate to coast on.
    dragging_ = false;
}

void ScrollList::LateUpdate() {
    if (!content_) return;
    const double dt = engine().time().unscaledDeltaTime;
    Vec2 now = content_->transform().localPosition().xy();
    if (dragging_ && dt > 0) {
        // The speed of the last frames, smoothed, is what a release carries on with.
        Vec2 frameVelocity = (now - previousContent_) / static_cast<float>(dt);
        // The weight grows with frame time: 0.2 for a 0.02 s frame, and from 0.1 s on the new
        // speed replaces the old one entirely.
        float k = static_cast<float>(std::min(1.0, dt * 10));
        velocity_ = velocity_ + (frameVelocity - velocity_) * k;
    } else if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        // The power makes the slowdown independent of the frame rate: two steps of 0.5 s keep the
        // same share as one of 1 s.
        velocity_ = velocity_ * static_cast<float>(std::pow(decelerationRate, dt));
        Vec2 correction = MoveContent(velocity_ * static_cast<float>(dt));
        // Reaching an end stops the movement along that axis.
        if (correction.x != 0) velocity_.x = 0;
        if (correction.y != 0) velocity_.y = 0;
        // The decay alone would never reach zero, so speeds below one unit per second end the
        // movement.
        if (velocity_.Length() < 1) velocity_ = {};
    } else if (!dragging_) {
        velocity_ = {};
        MoveContent({}); // rows added or removed: back inside
    }
    // Taken after this frame's own movement, so the next difference holds only what happens in
    // between.
    previousContent_ = content_->transform().localPosition().xy();
    Vec2 n = normalizedPosition();
    // The initial (-1, -1) lies outside the 0..1 range, so the first update with content raises
    // the signal.
    if (!(n == lastNormalized_)) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

} // namespace engine::ui
