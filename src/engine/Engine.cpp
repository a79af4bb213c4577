/*
 * Drives one game's frames and its shutdown. Step and StepFixed both end in RunFrame, which takes
 * hooks, time, objects, routines and scene loading through one fixed order; they differ in the
 * time they add and in the clock that SliceClock then reports. Pausing and quitting tell the
 * behaviours first and flush the stores afterwards, so preferences written in those callbacks are
 * saved too.
 */
#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), scheduler_(time_),
      world_(std::make_unique<World>(*this, scheduler_)), scenes_(*this),
      resources_(config_.resourceDir.empty() ? Resources::Locate({}) : config_.resourceDir),
      plain_(std::make_unique<MemoryPrefStore>()), secure_(std::make_unique<MemoryPrefStore>()) {}

Engine::~Engine() {
    // Objects first: their OnDestroy may still use the stores and the scheduler.
    world_.reset();
    // Services last, newest first: a later one may use an earlier one while it shuts down.
    while (!services_.empty())
        services_.pop_back();
}

void Engine::SetStores(std::unique_ptr<PrefStore> plain, std::unique_ptr<PrefStore> secure) {
    if (plain) plain_ = std::move(plain);
    if (secure) secure_ = std::move(secure);
}

PrefStore& Engine::prefs() {
    return *plain_;
}
PrefStore& Engine::securePrefs() {
    return *secure_;
}

void Engine::FlushStores() {
    plain_->Save();
    secure_->Save();
}

void Engine::AddPhaseHook(FramePhase phase, PhaseHook hook) {
    hooks_.emplace_back(phase, std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
    // The index and the size are read afresh each turn because a growing vector would leave
    // iterators dangling. A hook added for the phase now running is reached in this same pass.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first == phase) {
            auto hook = hooks_[i].second; // a hook may add hooks
            Guarded("frame hook", [&] { hook(*this); });
        }
}

void Engine::Step(double realDelta) {
    fixedSteps_ = false;
    RunFrame(realDelta);
}

void Engine::StepFixed() {
    fixedSteps_ = true;
    RunFrame(Time::kFixedStep);
}

std::chrono::steady_clock::time_point Engine::SliceClock() const {
    using namespace std::chrono;
    if (!fixedSteps_) return steady_clock::now();
    return steady_clock::time_point{} +
           duration_cast<steady_clock::duration>(duration<double>(time_.realtimeSinceStartup));
}

double Engine::WallSecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void Engine::RunFrame(double realDelta) {
    RunHooks(FramePhase::Input);
    // A paused engine still runs whole frames, hooks and updates included; they just add no time.
    time_.Advance(paused_ ? 0.0 : realDelta);
    world_->RunUpdate();
    scheduler_.Tick();
    RunHooks(FramePhase::Tween);
    world_->RunLateUpdate();
    world_->FlushDestroyed();
    scenes_.ProcessPendingLoad();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::Present);
}

void Engine::RunFor(double seconds) {
    // The small tolerance absorbs rounding in the summed steps: 0.1 s is six steps of 1/60 s, and
    // a sum a hair short of it would otherwise cost a seventh frame.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end)
        StepFixed();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->BroadcastPause(paused);
    if (paused) FlushStores(); // a phone may kill a paused game without telling it
}

void Engine::Quit() {
    if (quitDone_) return;
    // Set before the broadcast, so a behaviour that calls Quit while being told of it returns at
    // once.
    quitDone_ = true;
    world_->BroadcastQuit();
    FlushStores();
}

} // namespace engine
