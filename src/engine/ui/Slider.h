#pragma once

#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between a minimum and a maximum, set by pressing or dragging along the slider
// (left to right, or bottom to top). Its fill element spans from the start to the value and its
// handle sits at the value.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };
    Signal<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; }

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);
    // The element whose rectangle the pointer is measured against; the slider's own by default.
    void SetTrackRect(RectTransform* r);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Settle(float v) const;
    void FromPointer(Vec2 ui);
    void ShowValue();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_, track_;
};

} // namespace engine::ui
