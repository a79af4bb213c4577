#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class CanvasGroup;
} // namespace engine::ui

namespace Quorvin {

class LoadingScene;

// The loading screen's look: background, logo, a progress bar that follows the loading and a
// caption. Built on its own canvas, which outlives the loading scene and fades out.
class LoadingView : public engine::Behaviour {
public:
    engine::Ref<LoadingScene> loader;
    engine::Ref<engine::ui::Image> bar;
    void Update() override;
};

// Builds the canvas with its picture and returns it; `loader` feeds the progress bar.
engine::GameObject& BuildLoadingCanvas(engine::World& world);
void SetCanvasAlpha(engine::GameObject& canvas, float alpha);

} // namespace Quorvin
