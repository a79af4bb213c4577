#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>

namespace engine::ui {

// One pointer (a finger or the mouse) as the handlers see it, in UI space.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;         // since the previous event of this press
    Vec2 pressPosition; // where the press began
    bool dragging = false;
};

// Handlers a component implements to take part in pointer events. The UI system sends each event
// to the first enabled handler on the hit object or its ancestors, so a button's label passes its
// press to the button and a row passes its drag to the list it sits in.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// A click: press and release on the same handler, with no drag taken by another one in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

// Keys a focused text field needs beyond the typed text.
enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

// Typed text (UTF-8) or an editing key.
struct Typed {
    std::string text;
    std::optional<UiKey> key;
};

} // namespace engine::ui
