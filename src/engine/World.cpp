/*
 * Owns the game objects and takes their behaviours through Awake, OnEnable, Start, the updates,
 * OnDisable and OnDestroy. Destroy only queues its target, and FlushDestroyed carries that out
 * later, while DestroyImmediate and UnloadSceneObjects destroy at once. Objects end in DestroyNow,
 * which retires their behaviours, marks everything dead and frees the object. Behaviours are also
 * kept in a flat list of plain pointers, where a dead entry is first nulled and later removed by
 * CompactBehaviours.
 */
#include "engine/World.h"

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {

void LogFailure(const std::string& where, const char* what) {
    Log::Error("{} failed: {}", where, what);
}

namespace {
// The place of a failure, formatted only when one happens.
auto Where(const Behaviour& b, std::string_view phase) {
    return [&b, phase] { return fmt::format("{} of {}.{}", phase, b.name(), b.TypeName()); };
}
} // namespace

World::World(Engine& engine, Scheduler& scheduler) : engine_(engine), scheduler_(scheduler) {}

World::~World() {
    // With this set, DestroyNow leaves the objects in the list, and the clear below frees them
    // together.
    tearingDown_ = true;
    scheduler_.StopAll();
    // Children go with their roots; take roots first so no object is destroyed twice.
    for (GameObject* root : Roots())
        DestroyNow(*root);
    objects_.clear();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.index_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

void World::OnComponentAttached(GameObject& owner, Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    behaviours_.push_back(b);
    if (owner.activeInHierarchy()) Activate(*b);
}

void World::Activate(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Guarded(Where(b, "Awake"), [&] { b.Awake(); });
        // Awake may have destroyed the object or switched it off, and then OnEnable must not
        // follow.
        if (!b.Alive() || b.pendingDestroy_ || !b.gameObject().activeInHierarchy()) return;
    }
    // The flag pairs the calls: no second OnEnable without an OnDisable between them, and no
    // OnDisable without an earlier OnEnable. It is set before the call, so a nested Activate does
    // not repeat it.
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        Guarded(Where(b, "OnEnable"), [&] { b.OnEnable(); });
    }
}

void World::Deactivate(Behaviour& b, bool objectDeactivated) {
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        Guarded(Where(b, "OnDisable"), [&] { b.OnDisable(); });
    }
    if (objectDeactivated) scheduler_.StopAllOf(&b);
}

void World::RunUpdate() {
    // Behaviours added by a callback land past n and wait for a later pass.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->pendingDestroy_ || b->gameObject().pendingDestroy_ || !b->isActiveAndEnabled()) continue;
        if (!b->started_) {
            b->started_ = true;
            Guarded(Where(*b, "Start"), [&] { b->Start(); });
            // Start may have retired the behaviour, which nulls its slot, so the pointer is read
            // again.
            b = behaviours_[i];
            if (!b || b->pendingDestroy_ || !b->isActiveAndEnabled()) continue;
        }
        Guarded(Where(*b, "Update"), [&] { b->Update(); });
    }
}

void World::RunLateUpdate() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Checking started_ keeps LateUpdate from coming before Start, for instance on a behaviour
        // added during the Update pass.
        if (!b || !b->started_ || b->pendingDestroy_ || b->gameObject().pendingDestroy_ ||
            !b->isActiveAndEnabled())
            continue;
        Guarded(Where(*b, "LateUpdate"), [&] { b->LateUpdate(); });
    }
}

void World::Destroy(GameObject& object) {
    if (object.pendingDestroy_ || !object.life_->alive) return;
    object.pendingDestroy_ = true;
    pendingObjects_.push_back(object.Self());
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_ || !component.Alive()) return;
    component.pendingDestroy_ = true;
    pendingComponents_.push_back(component.Self<Component>());
}

void World::DestroyImmediate(GameObject& object) {
    if (!object.life_->alive) return;
    DestroyNow(object);
    CompactBehaviours();
}

// Unloading looks only at the flag of roots, so the mark goes on the topmost ancestor and its
// whole tree survives.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform* t = &object.transform();
    while (t->parent())
        t = t->parent();
    t->gameObject().dontDestroyOnLoad_ = true;
}

void World::FlushDestroyed() {
    // OnDisable and OnDestroy may queue more, so each round moves the queues out and the loop
    // repeats until both stay empty.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components)
            if (c) DestroyComponentNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& o : objects)
            if (o) DestroyNow(*o);
    }
    CompactBehaviours();
}

// Ends a behaviour's life without freeing it. Only one that was awoken gets OnDestroy, and its
// life flag falls after the callbacks. The slot is nulled rather than erased, so the others keep
// their indexes until CompactBehaviours runs.
void World::Retire(Behaviour& b) {
    b.pendingDestroy_ = true;
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        Guarded(Where(b, "OnDisable"), [&] { b.OnDisable(); });
    }
    if (b.awoken_) Guarded(Where(b, "OnDestroy"), [&] { b.OnDestroy(); });
    scheduler_.StopAllOf(&b);
    b.life_->alive = false;
    auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
    if (it != behaviours_.end()) *it = nullptr;
    behavioursDirty_ = true;
}

void World::DestroyComponentNow(Component& c) {
    GameObject& owner = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) Retire(*b);
    c.life_->alive = false;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject& object) {
    if (!object.life_->alive) return;
    object.pendingDestroy_ = true;
    // Children first, so a child's OnDestroy still finds its parent.
    auto children = object.transform().children();
    for (Transform* child : children)
        DestroyNow(child->gameObject());
    // An OnDestroy may add components, so this goes by index and reads the size each time round.
    for (size_t i = 0; i < object.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get()); b && b->life_->alive) Retire(*b);
    for (auto& c : object.components_)
        c->life_->alive = false;
    object.life_->alive = false;
    // A child created by an OnDestroy above dies too, rather than being orphaned.
    auto late = object.transform().children();
    for (Transform* child : late)
        DestroyNow(child->gameObject());
    object.transform().SetParent(nullptr, false);
    if (tearingDown_) return;
    size_t idx = object.index_;
    if (idx < objects_.size() && objects_[idx].get() == &object) {
        // The last object fills the gap: with 5 objects and idx 1, the one in slot 4 moves to slot
        // 1 and its index_ becomes 1. The dying object is held until the list is consistent again
        // and only then released.
        std::unique_ptr<GameObject> dying = std::move(objects_[idx]);
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->index_ = idx;
        }
        objects_.pop_back();
        dying.reset();
    }
}

void World::CompactBehaviours() {
    if (!behavioursDirty_) return;
    std::erase(behaviours_, nullptr);
    behavioursDirty_ = false;
}

void World::UnloadSceneObjects() {
    for (GameObject* root : Roots())
        if (!root->dontDestroyOnLoad_) DestroyNow(*root);
    // Also carries out Destroy calls queued earlier or by the callbacks above, including those on
    // surviving objects.
    FlushDestroyed();
}

// Disabled and inactive behaviours are told too, provided they have had Awake.
void World::BroadcastPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_ && !b->pendingDestroy_)
            Guarded(Where(*b, "OnApplicationPause"), [&] { b->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_ && !b->pendingDestroy_)
            Guarded(Where(*b, "OnApplicationQuit"), [&] { b->OnApplicationQuit(); });
}

// Skips inactive objects. Among equal names the first in the list wins, which need not be the
// oldest, since removals reorder the list.
GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->Alive() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

} // namespace engine
