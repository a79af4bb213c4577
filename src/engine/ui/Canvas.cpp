/*
 * Registers a canvas with the UI system while it is enabled, and finds its rectangle on first use.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

RectTransform& Canvas::rectTransform() {
    if (!rect_) rect_ = &RectTransformOf(gameObject());
    return *rect_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    rectTransform();
    system_ = &engine().Service<UiSystem>();
    system_->Register(*this);
}

void Canvas::OnDisable() {
    // The pointer stays null until the first enable, and is kept afterwards, so destroying a
    // disabled canvas unregisters it again.
    if (system_) system_->Unregister(*this);
}

void Canvas::OnDestroy() {
    if (system_) system_->Unregister(*this);
}

} // namespace engine::ui
