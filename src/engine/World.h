#pragma once

#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Behaviour;
class Scheduler;

// Owns every scene object and drives the behaviours' life cycle. Destruction is deferred to the end
// of the frame (FlushDestroyed) so that nothing dies under a running Update or routine.
class World {
public:
    World(Engine& engine, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    // Marks the object's root to survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Frame phases.
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Destroys every object that does not survive scene loads, now.
    void UnloadSceneObjects();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // First live active object with that name, searching roots and their children.
    GameObject* Find(std::string_view name) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o->Alive() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    size_t ObjectCount() const { return objects_.size(); }
    std::vector<GameObject*> Roots() const;

    Engine& engine() const { return engine_; }
    Scheduler& scheduler() const { return scheduler_; }

    // Called by objects and behaviours.
    void OnComponentAttached(GameObject& owner, Component& c);
    void Activate(Behaviour& b);
    void Deactivate(Behaviour& b, bool objectDeactivated);

private:
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void Retire(Behaviour& b);
    void CompactBehaviours();

    Engine& engine_;
    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    bool behavioursDirty_ = false;
    bool tearingDown_ = false;
};

} // namespace engine
