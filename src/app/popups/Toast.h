#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace Quorvin {

// A short message over everything that fades in, stays and fades out. A new one replaces the one
// shown and gets its own full time. It runs in unscaled time, so a paused game still clears it.
class Toast : public engine::Behaviour {
public:
    static constexpr double kFadeInSeconds = 0.5;
    static constexpr double kFadeOutSeconds = 0.3;

    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void show(const std::string& message, float lifeTime);
    float opacity() const;
    bool showing() const { return running_.IsRunning(); }

private:
    engine::Routine Run(float lifeTime);
    void SetOpacity(float alpha);

    engine::RoutineHandle running_;
};

} // namespace Quorvin
