/*
 * Shows one of two child looks, or neither after setInactive(), by switching the children on and
 * off.
 */
#include "app/popups/ItemNode.h"

#include "app/popups/LayoutBinding.h"
#include "engine/GameObject.h"

#include <string>

namespace Quorvin {

void ItemNode::setPositive(bool value) {
    if (positive) positive->SetActive(value);
    if (negative) negative->SetActive(!value);
}

void ItemNode::setInactive() {
    if (positive) positive->SetActive(false);
    if (negative) negative->SetActive(false);
}

ItemNode& ItemNode::bind(LayoutBinding& layout, const char* name) {
    engine::GameObject& object = layout.require(name);
    ItemNode* node = object.GetComponent<ItemNode>();
    // An existing node is reused, so binding the same element twice adds no second component.
    if (!node) node = &object.AddComponent<ItemNode>();
    // For "Star" this needs "StarPositive"; a missing look is a LayoutError.
    node->positive = layout.require(std::string(name) + "Positive").Self();
    node->negative = layout.require(std::string(name) + "Negative").Self();
    return *node;
}

} // namespace Quorvin
