// Cost of the tween phase at the load the game sets up for: 300 tweens and 100 sequences running,
// in fixed-step frames, and the cost of starting a tween.
#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Needs at least 400 objects: 0 to 299 get one move each, 300 to 399 one sequence each. Everything
// loops without end, so the load doesn't drain away while frames are timed.
void StartLoad(engine::TweenManager& tweens, std::vector<engine::GameObject*>& objects) {
    for (size_t i = 0; i < 300; ++i)
        tweens.LocalMove(objects[i]->transform(), {1, 2, 0}, 1.0f)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // One pass of a sequence adds up to 0.3 + 0.2 + 0.5 = 1.0 s, the same as one leg of the moves
    // above.
    for (size_t i = 0; i < 100; ++i) {
        engine::Transform& t = objects[300 + i]->transform();
        tweens.Sequence()
            .Append(tweens.Scale(t, 2.0f, 0.3f))
            .AppendInterval(0.2f)
            .AppendCallback([] {})
            .Append(tweens.LocalRotate(t, 90, 0.5f))
            .SetLoops(engine::kInfiniteLoops);
    }
}

void BM_TweenFrame(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = engine::Tweens::Of(e);
    tweens.SetCapacity(300, 100);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 400; ++i)
        objects.push_back(&e.world().CreateObject("icon"));
    StartLoad(tweens, objects);
    // One whole engine frame runs before the timed loop.
    e.StepFixed();
    // Calls the tween update directly instead of StepFixed, so the rest of the engine's frame
    // stays out of the figure.
    for (auto _ : state)
        tweens.Update(engine::Time::kFixedStep, engine::Time::kFixedStep);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

void BM_StartAndFinishATween(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = engine::Tweens::Of(e);
    tweens.SetCapacity(300, 100);
    engine::GameObject& o = e.world().CreateObject("icon");
    // The duration is zero and one update follows each start, so an iteration covers both the
    // start and that update.
    for (auto _ : state) {
        tweens.LocalMoveX(o.transform(), 1, 0.0f);
        tweens.Update(engine::Time::kFixedStep, engine::Time::kFixedStep);
    }
}
BENCHMARK(BM_StartAndFinishATween);

} // namespace
BENCHMARK_MAIN();
