#pragma once

#include "core/kit/Kit.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <memory>

namespace fuzz_support {

// One engine for the whole run, on the shipped prototypes (read once, kept by the engine). What the
// game logs about each odd input would only slow the run down.
inline engine::Engine& FuzzEngine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        Tessal::GameCore::AssembleKit();
        engine::Log::SetLevel(engine::LogLevel::Off);
        return std::make_unique<engine::Engine>(engine::EngineConfig{1, engine::Resources::Locate({}), {}});
    }();
    return *engine;
}

} // namespace fuzz_support
