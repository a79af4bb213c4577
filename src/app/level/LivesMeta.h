#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace Quorvin {

// The lives on the level screen: the count on the heart and, beside it, what the lives wait for:
// the time to the next life, "Full", the time left of unlimited lives (the heart then shows "∞"),
// or "..." while the trusted clock is unknown and no refill can be told.
class LivesMeta : public engine::Behaviour {
public:
    static constexpr const char* kUnlimited = "∞";
    static constexpr const char* kFullKey = "lives/full";
    static constexpr double kRedrawSeconds = 0.25; // the timer's seconds tick over on time

    engine::Ref<engine::ui::Text> textCount;
    engine::Ref<engine::ui::Text> textTimer;

    // What the heart and the timer show for the current profile now.
    static std::string countText();
    static std::string timerText();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void redraw();

private:
    double lastDraw_ = 0;
};

} // namespace Quorvin
