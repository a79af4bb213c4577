#pragma once

#include "app/CommandLine.h"
#include "engine/Log.h"

#include <cstdint>
#include <filesystem>

namespace game_app_testing {

// The command line of a headless game on the shipped resources, keeping its data in `dataDir`.
inline Quorvin::CommandLine HeadlessLine(const std::filesystem::path& dataDir, uint32_t seed,
                                         engine::LogLevel log = engine::LogLevel::Warning) {
    Quorvin::CommandLine line;
    line.headless = true;
    line.seed = seed;
    line.dataDir = dataDir.string();
    line.resourceDir = TESSAL_RESOURCE_DIR;
    line.logLevel = log;
    return line;
}

} // namespace game_app_testing
