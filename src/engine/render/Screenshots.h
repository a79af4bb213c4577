#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class Engine;

struct ScreenshotAt {
    std::filesystem::path file;
    int64_t frame = 0;
};

// Queues PNG screenshots at the ends of the given frames (the command line's --screenshot/--at-frame).
void ScheduleScreenshots(Engine& engine, const std::vector<ScreenshotAt>& shots);

} // namespace engine
