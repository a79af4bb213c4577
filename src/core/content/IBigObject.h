#pragma once

#include "core/base/int2.h"

#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

namespace Tessal::GameCore {

class Slot;

// Content spanning several slots: its shape is a set of offsets from the anchor slot.
class IBigObject {
public:
    virtual ~IBigObject() = default;
    virtual std::vector<engine::Ref<Slot>> GetSlots() const = 0;
    virtual void BigSetup(Slot& anchor) = 0;
    virtual std::vector<int2> Shape() const = 0;
    virtual engine::Color GetEditorColor() const = 0;
};

} // namespace Tessal::GameCore
