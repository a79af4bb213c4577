/*
 * Holds a scene object's components and answers typed queries about them, on the object itself,
 * down through its children or up through its parents. The object owns its components through
 * unique_ptr, so the pointers the queries return are borrowed. Queries match with dynamic_cast,
 * which lets a caller ask for a base class or an interface as well as an exact type. They pass
 * over components marked for destruction, although these still sit in the list.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Behaviour;

// A scene object: a name, an active flag, a transform and components. Owned by its World.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Turns false as soon as destruction is pending, whereas a handle from Self() looks only at
    // the shared life token.
    bool Alive() const { return life_->alive && !pendingDestroy_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    const Life& LifeOf() const { return life_; }
    Ref<GameObject> Self() { return Ref<GameObject>(life_, this); }

    template <class T, class... A> T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        // Taken before the move empties the pointer. Growth of the list moves only the owning
        // pointers, so the reference stays good.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        // The recursion repeats this test at each level, so an inactive child cuts off its whole
        // branch. The search is depth first, with the object itself before its children.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        // Appends without clearing `out`, which lets the recursion gather a whole tree into one
        // list, parents before their children.
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() {
        // Starts at this object, so its own component wins over a parent's; active flags play no
        // part.
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void PropagateActive(bool nowActive, bool changedHere);

    World& world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Life life_ = std::make_shared<LifeToken>();
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    size_t index_ = 0; // place in the world's list
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
