#pragma once

#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Every clip declared in resources/Animations/*.xml, by name; read on first use. A broken file is
// logged with its name and what is wrong and leaves its clips out; the rest still load.
// One per engine (engine.Service<AnimationLibrary>()).
class AnimationLibrary {
public:
    explicit AnimationLibrary(Engine& engine) : engine_(engine) {}

    std::shared_ptr<const AnimationClip> Find(std::string_view name);
    // Adds clips from a document (tests, generated content); `source` names it in the log.
    void AddDocument(std::string_view xml, std::string_view source);
    std::vector<std::string> Names();

private:
    void LoadOnce();

    Engine& engine_;
    bool loaded_ = false;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

} // namespace engine
