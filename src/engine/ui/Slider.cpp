/*
 * Keeps a value inside a range and shows it as a position along the slider. The setters pass
 * through Settle, which makes the value legal, and ShowValue, which moves fill and handle. Presses
 * and drags become a fraction in FromPointer and end in SetValue, so they notify like a call from
 * code.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RefTo.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    SetValue(value_);
}

float Slider::Settle(float v) const {
    // NaN would pass through clamp unchanged, so it becomes the minimum first.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float settled = Settle(v);
    // Compares settled values: with whole numbers, a drag from 3.2 to 3.4 stays at 3 and raises
    // nothing.
    bool changed = settled != value_;
    SetValueWithoutNotify(settled);
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Settle(v);
    ShowValue();
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = RefTo(r);
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = RefTo(r);
    ShowValue();
}

void Slider::SetTrackRect(RectTransform* r) {
    track_ = RefTo(r);
}

void Slider::ShowValue() {
    const float n = normalizedValue();
    const bool across = direction_ == Direction::LeftToRight;
    if (RectTransform* f = fill_.get()) {
        // With zero offsets the anchors alone size the fill: n = 0.25 across covers the left
        // quarter of its parent.
        f->SetAnchors({0, 0}, across ? Vec2{n, 1} : Vec2{1, n});
        f->SetOffsets({0, 0}, {0, 0});
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 size = h->sizeDelta();
        h->SetAnchors(across ? Vec2{n, 0} : Vec2{0, n}, across ? Vec2{n, 1} : Vec2{1, n});
        h->SetAnchoredPosition({0, 0});
        h->SetSizeDelta(size);
    }
}

void Slider::FromPointer(Vec2 ui) {
    RectTransform& track = track_ ? *track_ : rectTransform();
    Rect r = track.rect();
    Vec2 local = track.UiToLocal(ui);
    // With r.x = -100 and width 200, local.x = 50 gives 0.75; an empty track gives 0.
    float n = direction_ == Direction::LeftToRight ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                                   : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FromPointer(e.position);
}

} // namespace engine::ui
