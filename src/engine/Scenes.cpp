/*
 * Holds at most one requested scene load, with a newer request replacing an older one, and carries
 * it out when ProcessPendingLoad is called. A request therefore only records a name and destroys
 * nothing under its caller. The load unloads the world first and then runs the registered builder.
 */
#include "engine/Scenes.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Error("scene '{}' is not registered", name);
        return false;
    }
    pending_ = std::string(name);
    pendingOp_.reset();
    pendingDelay_ = 0;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!LoadScene(name)) {
        op->isDone = true; // nothing will load; never leave a waiter hanging
        return op;
    }
    pendingOp_ = op;
    // One ProcessPendingLoad call is spent counting this down; the next one loads.
    pendingDelay_ = 1;
    return op;
}

void SceneManager::ProcessPendingLoad() {
    if (pending_.empty()) return;
    if (pendingDelay_ > 0) {
        --pendingDelay_;
        if (pendingOp_) pendingOp_->progress = 0.9f;
        return;
    }
    // Emptied before the builder runs, so a load that the builder itself asks for stays pending
    // for a later call.
    std::string name = std::exchange(pending_, {});
    auto op = std::exchange(pendingOp_, nullptr);
    LoadNow(name);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void SceneManager::LoadNow(const std::string& name) {
    engine_.world().UnloadSceneObjects();
    active_ = name;
    ++loadCount_;
    auto it = builders_.find(name);
    Guarded("building scene " + name, [&] { it->second(engine_); });
}

} // namespace engine
