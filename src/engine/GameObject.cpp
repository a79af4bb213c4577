/*
 * Works out whether an object is active along its whole parent chain and passes changes down to
 * behaviours. SetActive compares that state before and after the flag flips, and only a real
 * difference goes on to PropagateActive.
 */
#include "engine/GameObject.h"

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so handles to this object already read as empty while
    // its components are torn down.
    life_->alive = false;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Must be read before the flag changes, or no difference would ever show.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive) PropagateActive(now, true);
}

void GameObject::PropagateActive(bool nowActive, bool changedHere) {
    // Children whose own flag is off stay inactive and hear nothing.
    if (!changedHere && !activeSelf_) return;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || b->pendingDestroy_) continue;
        if (nowActive)
            world_.Activate(*b);
        else
            world_.Deactivate(*b, true);
    }
    auto children = transform_.children();
    for (Transform* child : children)
        child->gameObject().PropagateActive(nowActive, false);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner comes first because the component's name() and world() go through it.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.OnComponentAttached(*this, ref);
}

} // namespace engine
