#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

// Scenes are registered by name with a builder that creates their objects. Loading is single mode:
// every object that does not survive loads is destroyed first. Loads take effect at the end of the
// frame they were asked in (asynchronous ones one frame later), never under a running Update.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Returns false (and logs) for a scene never registered.
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeScene() const { return active_; }
    int loadCount() const { return loadCount_; }

    // Called by the frame loop at the end of a frame.
    void ProcessPendingLoad();

private:
    void LoadNow(const std::string& name);

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> pendingOp_;
    int pendingDelay_ = 0;
    int loadCount_ = 0;
};

} // namespace engine
