#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays named clips on its object and the children the tracks name. One clip plays at a time:
// Play starts a clip from its beginning and stops the others (their last pose stays). A once clip
// holds its last pose and stops at its end; a looping clip wraps until stopped. Time advances in
// Update by the scaled frame time (or the unscaled one) times `speed`, from the frame after Play.
class Animator : public Behaviour {
public:
    // Registers a clip under its own name; a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // The library's clip of that name; false (logged) when there is none.
    bool AddClip(std::string_view name);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> ClipNames() const;

    // Unknown names do nothing. Play and Stop drop a queued clip.
    void Play(std::string_view name);
    // Plays `name` when the playing clip ends (a looping one at the end of its cycle), at once
    // when nothing plays; the last queued clip wins.
    void PlayQueued(std::string_view name);
    const std::string& queued() const { return queued_; }
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;

    // Seconds since the clip started (past its length for a looping one), and within its cycle.
    double Time(std::string_view name) const;
    double CycleTime(std::string_view name) const;
    // CycleTime over the length, in [0, 1); 1 once a once clip has ended.
    float NormalizedTime(std::string_view name) const;
    // Moves a clip to `seconds` and shows that pose.
    void SetTime(std::string_view name, double seconds);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool unscaledTime() const { return unscaledTime_; }
    // Unscaled time keeps a clip moving while the game's time scale is 0.
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Raised with the clip's name when a once clip reaches its end.
    Signal<const std::string&> onClipEnded;

    void Update() override;

private:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        double time = 0;
        bool playing = false;
        bool ended = false;
        int64_t startFrame = -1;
        std::vector<Ref<GameObject>> targets; // one per track, found at Play
    };
    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    void Start(State& state);
    void Resolve(State& state);
    void Apply(State& state);
    double CycleOf(const State& state) const;

    std::vector<State> states_;
    std::string queued_;
    float speed_ = 1;
    bool unscaledTime_ = false;
};

} // namespace engine
