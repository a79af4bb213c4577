#pragma once

#include "engine/Ref.h"

namespace engine::ui {

// A handle to a component the caller may pass as null (the widget's optional parts).
template <class T> Ref<T> RefTo(T* component) {
    return component ? component->template Self<T>() : Ref<T>{};
}

} // namespace engine::ui
