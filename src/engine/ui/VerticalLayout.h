#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

class RectTransform;

// Stacks the active child elements from the top down: padding around, spacing between, children
// as wide as the element (less the padding) or centred at their own width. With `fitHeight` the
// element takes the height of the stack (a scroll list's content growing with its rows). The UI
// system arranges it in each layout pass, before the children are laid out.
class VerticalLayout : public Behaviour {
public:
    float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
    float spacing = 0;
    bool controlChildWidth = true;
    bool fitHeight = false;

    void Arrange(RectTransform& element);
};

} // namespace engine::ui
