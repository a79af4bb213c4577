/*
 * Lets a test script a component and step the engine by hand. A test makes a Probe in the
 * fixture's world, assigns its callbacks and calls Frames, then checks the counters.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/Engine.h"

#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

// A behaviour whose routines and callbacks a test writes inline.
class Probe : public engine::Behaviour {
public:
    std::function<void()> onAwake, onStart, onUpdate, onDestroy;
    int awakeCount = 0, startCount = 0, updateCount = 0, destroyCount = 0, enableCount = 0, disableCount = 0;
    void Awake() override {
        // Counted before the callback runs, so a callback sees its own call included: the first
        // onUpdate reads updateCount as 1. An unset callback is skipped, as calling an empty
        // std::function throws.
        ++awakeCount;
        if (onAwake) onAwake();
    }
    void Start() override {
        ++startCount;
        if (onStart) onStart();
    }
    void Update() override {
        ++updateCount;
        if (onUpdate) onUpdate();
    }
    void OnEnable() override { ++enableCount; }
    void OnDisable() override { ++disableCount; }
    void OnDestroy() override {
        ++destroyCount;
        if (onDestroy) onDestroy();
    }
};

// A fresh engine stepping in fixed 1/60 s frames.
class EngineTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineConfig{42, TESSAL_RESOURCE_DIR, {}}};

    // The world owns the probe; the reference must not be used after its object is destroyed.
    Probe& MakeProbe(const std::string& name = "probe") {
        return engine.world().CreateObject(name).AddComponent<Probe>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.StepFixed();
    }
};

} // namespace testing_support
