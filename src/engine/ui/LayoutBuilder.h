#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/LayoutDocument.h"

#include <string_view>
#include <vector>

namespace engine {
class World;
class Transform;
} // namespace engine

namespace engine::ui {

class Button;

// What a built document made: its root, every element's object by the node it came from, and the
// buttons with the actions they name (whoever owns the screen binds them).
struct BuiltLayout {
    struct Made {
        const LayoutNode* node;
        Ref<GameObject> object;
    };
    struct Action {
        const LayoutNode* node;
        Ref<Button> button;
    };
    Ref<GameObject> root;
    std::vector<Made> objects;
    std::vector<Action> actions;

    // The object of the element with that name; null when there is none.
    GameObject* Find(std::string_view name) const;
};

// Creates the document's objects under `parent` (a UI element or a canvas), the root first. The
// document must outlive the result's node pointers.
BuiltLayout BuildLayout(World& world, const LayoutDocument& document, Transform* parent);

} // namespace engine::ui
