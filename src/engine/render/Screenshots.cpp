/*
 * Passes a list of requested screenshots to the engine's Graphics service, which holds them until
 * their frames come.
 */
#include "engine/render/Screenshots.h"

#include "engine/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

void ScheduleScreenshots(Engine& engine, const std::vector<ScreenshotAt>& shots) {
    Graphics& graphics = engine.Service<Graphics>();
    for (const ScreenshotAt& shot : shots)
        graphics.ScheduleScreenshot(shot.file, shot.frame);
}

} // namespace engine
