#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string_view>

namespace engine {

// A component with a life cycle: Awake when it first becomes active, OnEnable/OnDisable, Start
// before its first Update, Update and LateUpdate every frame while active and enabled, OnDestroy,
// and the application's pause and quit. Its routines stop when it is destroyed or its object is
// deactivated.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine, std::string_view label = {});
    template <class T> RoutineHandle StartRoutine(Producer<T> producer, std::string_view label = {}) {
        return StartRoutine(Drain(std::move(producer)), label);
    }
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class GameObject;
    // A produced value that is no wait counts as a one-frame wait.
    template <class T> static Routine Drain(Producer<T> p) {
        while (auto value = co_await p.Next())
            co_await NextFrame{};
    }

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
};

} // namespace engine
