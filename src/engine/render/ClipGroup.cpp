#include "engine/render/ClipGroup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An open side becomes a finite one well outside any view, so the transform's arithmetic stays finite.
constexpr float kFar = 1e6f;
float Finite(float v) {
    return std::clamp(v, -kFar, kFar);
}
} // namespace

Rect ClipGroup::DesignRect(const CameraView& view) const {
    const Vec2 a = view.WorldToDesign(transform().TransformPoint({Finite(left), Finite(bottom), 0}));
    const Vec2 b = view.WorldToDesign(transform().TransformPoint({Finite(right), Finite(top), 0}));
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ClipGroup::OnEnable() {
    engine().Service<Graphics>().Enrol(*this);
}

void ClipGroup::OnDisable() {
    if (auto* g = engine().FindService<Graphics>()) g->Leave(*this);
}

} // namespace engine
