#pragma once

#include "core/BigObjectHelper.h"
#include "core/IBigObject.h"
#include "core/IBlock.h"

namespace Tessal::GameCore {

// A block that covers several slots (its shape), shielding each of them.
class IBigBlock : public IBlock, public IBigObject {
public:
    engine::Color editorColor = engine::Color::White();
    std::vector<engine::Ref<Slot>> slots;

    std::vector<engine::Ref<Slot>> GetSlots() const override { return slots; }
    void BigSetup(Slot& anchor) override { BigObjectHelper::BigSetup(*this, &anchor, Shape(), slots); }
    std::vector<int2> Shape() const override { return BigObjectHelper::DefaultShape(); }
    engine::Color GetEditorColor() const override { return editorColor; }
};

} // namespace Tessal::GameCore
