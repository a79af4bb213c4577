#pragma once

#include "engine/anim/ITintable.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace tween_test {

// A tintable part, as a sprite or a canvas group would be.
class Swatch : public engine::Component, public engine::ITintable {
public:
    engine::Color color{1, 1, 1, 1};
    engine::Color tint() const override { return color; }
    void SetTint(engine::Color c) override { color = c; }
};

// An engine in fixed 1/60 s frames with its tween manager, and a trace of what happened on which frame.
class TweenTest : public testing_support::EngineTest {
protected:
    engine::TweenManager& tweens = engine::Tweens::Of(engine);
    std::vector<std::pair<std::string, int64_t>> trace;

    engine::GameObject& Object(const std::string& name = "target") {
        return engine.world().CreateObject(name);
    }
    int64_t Frame() const { return const_cast<engine::Engine&>(engine).time().frameCount; }
    // A callback that notes its name and the frame it ran on.
    std::function<void()> Note(std::string name) {
        return [this, name] { trace.emplace_back(name, Frame()); };
    }
};

} // namespace tween_test
