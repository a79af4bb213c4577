/*
 * Fills a map of shared, immutable clips from the animation resources the first time a lookup or
 * listing asks, and answers from memory afterwards. AddDocument does not trigger that load, so
 * clips added before it win over resource clips of the same name.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/AnimationXml.h"

namespace engine {

std::shared_ptr<const AnimationClip> AnimationLibrary::Find(std::string_view name) {
    LoadOnce();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::Names() {
    LoadOnce();
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

void AnimationLibrary::AddDocument(std::string_view xml, std::string_view source) {
    std::vector<AnimationClip> clips;
    try {
        // The whole document is parsed before the map is touched, so a failing one adds none of
        // its clips.
        clips = ParseAnimationClips(xml);
    } catch (const AnimationFormatError& e) {
        Log::Error("animation: {}: {}", source, e.what());
        return;
    }
    for (auto& clip : clips) {
        std::string name = clip.name;
        if (clips_.contains(name)) {
            Log::Error("animation: {}: clip \"{}\" is declared twice; the first is kept", source, name);
            continue;
        }
        clips_.emplace(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
    }
}

void AnimationLibrary::LoadOnce() {
    if (loaded_) return;
    // Set before reading, so the load is never repeated, even when it finds nothing.
    loaded_ = true;
    for (const auto& file : engine_.resources().LoadAllText("Animations", ".xml"))
        AddDocument(file.text, file.path);
}

} // namespace engine
