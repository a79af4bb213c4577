#pragma once

#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;
class Engine;

// A part attached to a scene object. It dies with its object, or alone through World::Destroy.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Engine& engine() const;
    const std::string& name() const;

    bool Alive() const { return life_->alive; }
    const Life& LifeOf() const { return life_; }
    // A handle to this component seen as T (empty if it is no T).
    template <class T> Ref<T> Self() { return Ref<T>(life_, dynamic_cast<T*>(this)); }

    template <class T> T* GetComponent() const;

    // The class name for logs ("SimpleChip").
    std::string TypeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    Life life_ = std::make_shared<LifeToken>();
    bool pendingDestroy_ = false;
};

} // namespace engine
