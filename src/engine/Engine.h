#pragma once

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/prefs/PrefStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The points of a frame where outside systems (input, tweens, drawing) take their turn.
enum class FramePhase { Input, Tween, Render, Present };

struct EngineConfig {
    uint32_t seed = 5489u;
    std::filesystem::path resourceDir;
    std::filesystem::path dataDir;
};

// Everything one running game owns: time, randomness, the objects, the routines, the scenes, the
// resources and the stores. Components reach it through Component::engine().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return scenes_; }
    Resources& resources() { return resources_; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }

    // The plain and the secure preference stores; set by the application at start-up.
    void SetStores(std::unique_ptr<PrefStore> plain, std::unique_ptr<PrefStore> secure);
    PrefStore& prefs();
    PrefStore& securePrefs();
    void FlushStores();

    using PhaseHook = std::function<void(Engine&)>;
    void AddPhaseHook(FramePhase phase, PhaseHook hook);

    // One frame: input, time, Update, routines, tweens, LateUpdate, destruction, scene load, drawing.
    void Step(double realDelta);
    void StepFixed();
    // Steps in fixed 1/60 s frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);

    // The engine's add-on systems (audio, UI, drawing): one of each type, made from the engine on
    // first use and kept until the engine ends, after every object is gone.
    template <class T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        services_.emplace_back(std::type_index(typeid(T)), made);
        return *made;
    }
    template <class T> T* FindService() const {
        for (auto& [type, service] : services_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }

    // The clock that long work (reading levels, building a field) measures its slice of a frame
    // by. Runs in fixed steps (headless, tests) must not depend on how fast the machine is, so
    // there it stands still within a frame and a slice never runs out before the frame ends.
    std::chrono::steady_clock::time_point SliceClock() const;
    // Seconds of the wall clock since the engine was made, whatever the frames: a headless run
    // steps 1/60 s of game a frame however fast it goes, and a paused game stops its game time.
    // What a player is credited with playing is measured on this.
    double WallSecondsSinceStart() const;

    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Tells every behaviour the application quits and flushes the stores; the caller ends the loop.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void RunHooks(FramePhase phase);
    void RunFrame(double realDelta);

    EngineConfig config_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    Time time_;
    Random random_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    Resources resources_;
    std::unique_ptr<PrefStore> plain_;
    std::unique_ptr<PrefStore> secure_;
    std::vector<std::pair<FramePhase, PhaseHook>> hooks_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    bool fixedSteps_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
};

} // namespace engine
