// Level catalogue figures: reading and numbering the ten shipped levels (the catalogue's loading
// routine must fit in one 50 ms slice), and baking a 12 x 12 level into a session.

#include "core/level/LevelTestKinds.h"

#include "core/base/Project.h"
#include "core/content/Content.h"
#include "core/kit/Kit.h"
#include "core/level/LevelAssistant.h"
#include "core/level/LevelHooks.h"
#include "core/session/SessionInfo.h"

#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Tessal::GameCore;

namespace {

std::vector<engine::TextAsset> ShippedLevels() {
    return engine::Resources(TESSAL_RESOURCE_DIR).LoadAllText("Levels");
}

// The loading routine's work: every document read into a record, then sorted and numbered.
void BM_LoadAndNumberShippedLevels(benchmark::State& state) {
    const std::vector<engine::TextAsset> assets = ShippedLevels();
    if (assets.size() != 10) state.SkipWithError("the ten shipped levels are missing");
    for (auto _ : state) {
        std::vector<std::shared_ptr<LevelDesign>> designs;
        for (const engine::TextAsset& asset : assets)
            designs.push_back(std::make_shared<LevelDesign>(LevelAssistant::Read(asset)));
        LevelAssistant::SortAndNumber(designs);
        benchmark::DoNotOptimize(designs);
    }
    state.counters["levels"] = static_cast<double>(assets.size());
}
BENCHMARK(BM_LoadAndNumberShippedLevels)->Unit(benchmark::kMillisecond);

// A registry over a temp resource folder holding the prototypes the levels name.
struct Registry {
    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;

    Registry() {
        AssembleKit();
        level_test::RegisterLevelTestKinds();
        std::string pattern = (std::filesystem::temp_directory_path() / "tessal-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "Content");
        std::ofstream(root / "Content" / "Levels.xml") << level_test::kLevelPrototypes;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{42, root, {}});
        engine->world().CreateObject("Content").AddComponent<Content>();
        Project::randomSeed = 321;
    }
    ~Registry() {
        ILiveContent::KillEverything();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Level 9: 12 x 12 with holes, 136 slots of random colour, six colours.
void BM_Bake12x12(benchmark::State& state) {
    Registry registry;
    std::shared_ptr<LevelDesign> level;
    for (const engine::TextAsset& asset : ShippedLevels())
        if (asset.name == "Level09") level = std::make_shared<LevelDesign>(LevelAssistant::Read(asset));
    if (!level || level->width() != 12 || level->height() != 12) {
        state.SkipWithError("Level09 is not 12 x 12");
        return;
    }
    for (auto _ : state) {
        SessionInfo session(*level);
        benchmark::DoNotOptimize(session.colorMask);
        state.PauseTiming();
        // The emitted rule leaves at the end of the frame, as a finished session's would.
        session.rule->Kill();
        registry.engine->StepFixed();
        state.ResumeTiming();
    }
    state.counters["slots"] = static_cast<double>(level->slots.size());
}
BENCHMARK(BM_Bake12x12)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
