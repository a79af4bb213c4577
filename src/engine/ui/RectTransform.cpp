/*
 * Turns anchors, pivot and size delta into a local rectangle and a Transform position.
 * boundReference_ holds the anchor point, in the parent's local space, that the current local
 * position was last matched to; the anchored position is the difference between the two and is not
 * stored. Setters read that difference, change a field and let Rebind place the element again.
 * Layout does the same for a changed parent, working from the top down so that children see their
 * parent already settled.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/VerticalLayout.h"

namespace engine::ui {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform* RectTransform::parentElement() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentElement();
    return parent ? parent->rect() : Rect{};
}

// The point between the two anchors picked by the pivot. In a parent spanning x -100 to 100,
// anchors 0 and 1 with pivot 0.5 give 0; both anchors at 1 give 100.
Vec2 RectTransform::AnchorReference() const {
    Rect p = parentRect();
    Vec2 lo = p.min() + Mul(p.size(), anchorMin_);
    Vec2 hi = p.min() + Mul(p.size(), anchorMax_);
    return Lerp(lo, hi, pivot_);
}

Rect RectTransform::rect() const {
    // Asks the parent for its rectangle, and so on up the chain, so nothing here is cached. With a
    // parent 200 wide, anchors 0 to 1, size delta -20 and pivot 0.5, the width is 180 and x is
    // -90.
    Vec2 span = Mul(parentRect().size(), anchorMax_ - anchorMin_);
    Vec2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Bind() {
    // Happens once, on first use; x and y set on the Transform before that are replaced, while z
    // is kept.
    if (bound_) return;
    // A new element sits at its anchors: anchored position zero.
    bound_ = true;
    boundReference_ = AnchorReference();
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({boundReference_.x, boundReference_.y, p.z});
}

void RectTransform::Rebind(Vec2 keptAnchoredPosition) {
    boundReference_ = AnchorReference();
    Vec3 p = transform().localPosition();
    Vec2 at = boundReference_ + keptAnchoredPosition;
    transform().SetLocalPosition({at.x, at.y, p.z});
}

Vec2 RectTransform::anchoredPosition() {
    Bind();
    return transform().localPosition().xy() - boundReference_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Bind();
    Rebind(v);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // The distance from the anchors is kept, not the place on screen: moving both anchors from 0.5
    // to 1 in a parent 200 wide shifts the element by 100.
    Vec2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Rebind(kept);
}

void RectTransform::SetPivot(Vec2 v) {
    Vec2 kept = anchoredPosition();
    pivot_ = v;
    Rebind(kept);
}

Vec2 RectTransform::offsetMin() {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
    // The inverse of offsetMin and offsetMax. The size delta comes first because the pivot's
    // position is worked out from it.
    sizeDelta_ = hi - lo;
    SetAnchoredPosition(lo + Mul(sizeDelta_, pivot_));
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    // The upper offsets are negative because they point inwards from the upper-right anchor. An
    // inset of 10 gives a size delta of -20.
    SetOffsets({inset, inset}, {-inset, -inset});
}

void RectTransform::SetSize(Vec2 size) {
    // Only the difference from the anchors' span is stored, so a stretched element still follows
    // its parent: 150 in a parent of 200 stores -50, and becomes 250 when the parent grows to 300.
    sizeDelta_ = size - Mul(parentRect().size(), anchorMax_ - anchorMin_);
}

std::array<Vec2, 4> RectTransform::UiCorners() const {
    return UiCornersOf(rect());
}

std::array<Vec2, 4> RectTransform::UiCornersOf(Rect r) const {
    const Transform& t = transform();
    return {t.TransformPoint(Vec3(r.x, r.y)).xy(), t.TransformPoint(Vec3(r.x, r.max().y)).xy(),
            t.TransformPoint(Vec3(r.max().x, r.max().y)).xy(), t.TransformPoint(Vec3(r.max().x, r.y)).xy()};
}

Rect RectTransform::UiBounds() const {
    auto c = UiCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

Vec2 RectTransform::UiToLocal(Vec2 ui) const {
    return transform().InverseTransformPoint(Vec3(ui)).xy();
}

void RectTransform::Layout() {
    Bind();
    Vec2 now = AnchorReference();
    if (!(now == boundReference_)) {
        Vec3 p = transform().localPosition();
        // Shifts by the change of the reference, so a position written straight to the Transform,
        // as by a tween, is carried along.
        transform().SetLocalPosition({p.x + now.x - boundReference_.x, p.y + now.y - boundReference_.y, p.z});
        boundReference_ = now;
    }
    for (VerticalLayout* stack : gameObject().GetComponents<VerticalLayout>())
        if (stack->enabled()) stack->Arrange(*this);
    // Hidden subtrees catch up when they are shown: the next pass lays them out before they draw.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* element = child->gameObject().GetComponent<RectTransform>()) element->Layout();
}

RectTransform& RectTransformOf(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

} // namespace engine::ui
