/*
 * Enrols a camera with Graphics while it is enabled and derives its view from its object's
 * position.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

// A size of zero or less falls back to CameraView's default, because pixelsPerUnit divides by it.
CameraView Camera::view() const {
    return {transform().position().xy(),
            orthographicSize > 0 ? orthographicSize : CameraView{}.orthographicSize};
}

void Camera::OnEnable() {
    engine().Service<Graphics>().Enrol(*this);
}

void Camera::OnDisable() {
    if (auto* g = engine().FindService<Graphics>()) g->Leave(*this);
}

} // namespace engine
