#pragma once

#include "core/content/IContentAnimator.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

// A content's named-animation player: gameplay asks for logical names ("Landing", "Destroying")
// and this plays the clip the content's data gives each name on the object's animator.
class ContentAnimator : public engine::Behaviour, public IContentAnimator {
public:
    struct Clip {
        std::string name;
        std::shared_ptr<const engine::AnimationClip> clip;
    };

    // Editor values; read when the player wakes.
    std::vector<Clip> clips;
    // Keeps the clips moving while the game is paused by a time scale of 0.
    bool ignoreTimeScale = false;
    // The logical name last started; empty once stopped.
    std::string current_clip;

    void Awake() override;
    void Update() override;

    void Play(std::string_view name) override;
    // Plays the clip and returns a wait that lasts while it plays (co_await it); it ends at once for
    // a name the player does not have.
    engine::Routine PlayAndWait(std::string_view name);
    void Stop(std::string_view name) override;
    // A looping clip finishes the cycle it is in and stops at its start.
    void Complete(std::string_view name) override;
    // Plays `name` once no clip of the object plays any more.
    void CompleteAndPlay(std::string_view name);
    bool IsPlaying(std::string_view name) const override;
    bool IsPlaying() const;
    std::vector<std::string> GetClipNames() const override;
    std::optional<Clip> Item(std::string_view name) const;

    // Within this much of its cycle's start a completed clip may stop.
    static constexpr double kCompleteWindow = 0.1;

private:
    // Builds the map and registers the clips with the animator, once, on first need.
    void Prepare();
    const std::string* ClipOf(std::string_view name);
    const std::string* ClipOf(std::string_view name) const;
    engine::Routine CompleteRoutine(std::string clipName, std::string name);
    engine::Routine CompleteAndPlayRoutine(std::string name);
    static engine::Routine WhilePlaying(engine::Ref<engine::Animator> animator, std::string clipName);

    engine::Ref<engine::Animator> animator_;
    std::map<std::string, std::string, std::less<>> map_; // logical name -> clip name
    std::vector<std::string> order_;                      // logical names in data order
    bool prepared_ = false;
};

} // namespace Tessal::GameCore
