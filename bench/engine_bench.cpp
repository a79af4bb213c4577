// Frame overhead of the engine under a typical field load: 1,000 objects, 1,000 behaviours and
// 2,000 live routines, in fixed-step headless mode.
#include "engine/Behaviour.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

engine::Routine Forever(int& counter) {
    for (;;) {
        co_await engine::NextFrame{};
        ++counter;
    }
}

engine::Routine Sleeper(int& counter) {
    for (;;) {
        co_await engine::WaitForSeconds(0.25);
        ++counter;
    }
}

void BM_FrameWithFieldLoad(benchmark::State& state) {
    engine::Engine e;
    int resumes = 0;
    for (int i = 0; i < 1000; ++i) {
        auto& obj = e.world().CreateObject("chip");
        auto& t = obj.AddComponent<Ticker>();
        t.StartRoutine(Forever(resumes));
        t.StartRoutine(Sleeper(resumes));
    }
    e.StepFixed();
    resumes = 0;
    for (auto _ : state)
        e.StepFixed();
    // Time per iteration is the cost of one frame; a 60 Hz frame has 16,667 us.
    state.counters["resumes_per_frame"] =
        static_cast<double>(resumes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithFieldLoad)->Unit(benchmark::kMicrosecond);

// Cost of one routine resume alone: 2,000 routines waiting a frame each.
void BM_RoutineResume(benchmark::State& state) {
    engine::Engine e;
    int resumes = 0;
    auto& obj = e.world().CreateObject("host");
    auto& t = obj.AddComponent<Ticker>();
    for (int i = 0; i < 2000; ++i)
        t.StartRoutine(Forever(resumes));
    for (auto _ : state)
        e.scheduler().Tick(), e.time().Advance(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
