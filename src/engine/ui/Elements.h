#pragma once

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::ui {

// A new UI element (an object with a rectangle) under `parent`.
inline RectTransform& CreateElement(World& world, std::string name, Transform* parent) {
    return world.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}
inline RectTransform& CreateElement(World& world, std::string name, RectTransform& parent) {
    return CreateElement(world, std::move(name), &parent.transform());
}

// A new element of `size` centred `centre` away from its parent's centre (UI units, y up).
inline RectTransform& CreateElement(World& world, std::string name, RectTransform& parent, Vec2 centre,
                                    Vec2 size) {
    RectTransform& r = CreateElement(world, std::move(name), parent);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(centre);
    return r;
}

// A new root canvas filling the screen.
inline Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0) {
    GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

} // namespace engine::ui
