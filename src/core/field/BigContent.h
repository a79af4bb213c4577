#pragma once

#include "core/content/IBigObject.h"
#include "core/field/BigObjectHelper.h"

namespace Tessal::GameCore {

// A slot content of kind Base that covers several slots (its shape): the shared part of the big
// block and the big modifier.
template <class Base> class BigContent : public Base, public IBigObject {
public:
    engine::Color editorColor = engine::Color::White();
    std::vector<engine::Ref<Slot>> slots;

    std::vector<engine::Ref<Slot>> GetSlots() const override { return slots; }
    void BigSetup(Slot& anchor) override { BigObjectHelper::BigSetup(*this, &anchor, Shape(), slots); }
    std::vector<int2> Shape() const override { return BigObjectHelper::DefaultShape(); }
    engine::Color GetEditorColor() const override { return editorColor; }
};

} // namespace Tessal::GameCore
