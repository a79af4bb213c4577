// Flush latency of the two preference stores: the cost of one Save() after 1 or 100 keys changed.
// A save is one SQLite transaction with a full sync, so the disk under the temp folder dominates.
#include "engine/Log.h"
#include "engine/prefs/PlainPrefStore.h"
#include "engine/prefs/PrefStores.h"
#include "engine/prefs/SecurePrefStore.h"

#include "support/TempDir.h"
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

template <class Open> void FlushChangedKeys(benchmark::State& state, Open open) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    TempDir dir;
    std::unique_ptr<engine::SqlitePrefStore> store = open(dir.Path());
    const int changed = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    // A store the size of a real profile, of which only `changed` keys move each time.
    for (int i = 0; i < 200; ++i) {
        keys.push_back(fmt::format("task_progress{}{}", i / 10, i % 10));
        store->SetLong(keys.back(), i);
    }
    store->SetString("currentUser", std::string(4000, 'x'));
    if (!store->Save()) state.SkipWithError("the first save failed");
    int64_t generation = 1000;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < changed; ++i)
            store->SetLong(keys[static_cast<size_t>(i)], generation);
        if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * changed);
}

void BM_PlainFlush(benchmark::State& state) {
    FlushChangedKeys(state, [](const fs::path& dir) {
        return std::make_unique<engine::PlainPrefStore>(dir / engine::kPlainPrefsFileName);
    });
}

void BM_SecureFlush(benchmark::State& state) {
    FlushChangedKeys(state, [](const fs::path& dir) {
        return std::make_unique<engine::SecurePrefStore>(dir / engine::kSecurePrefsFileName,
                                                         dir / engine::kSecureKeyFileName);
    });
}

BENCHMARK(BM_PlainFlush)->Arg(1)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecureFlush)->Arg(1)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
