#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Quorvin {

class LayoutBinding;

// A node with two looks, a positive and a negative child, of which one is shown.
class ItemNode : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> positive;
    engine::Ref<engine::GameObject> negative;

    void setPositive(bool value);
    void setInactive();

    // The node on the template's element `name`, its looks the children "<name>Positive" and
    // "<name>Negative".
    static ItemNode& bind(LayoutBinding& layout, const char* name);
};

} // namespace Quorvin
