/*
 * Advances the playing clip's clock each frame, samples its tracks at that time and writes the
 * values straight into transforms and tints. Starting a clip looks up each track's target once and
 * keeps the references, so a child added later is not driven until the clip starts again. Nothing
 * restores the earlier values: whatever a clip wrote stays until something else writes it. Queued
 * clips take over inside Update, before listeners hear that the previous one ended.
 */
#include "engine/anim/Animator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/ITintable.h"

#include <cmath>

namespace engine {

namespace {

// Walks one name per step: "Body/Eye" finds Body below the root, then Eye below Body. An empty
// path yields the root's own object, and a missing link ends the walk with null.
GameObject* FindPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at ? &at->gameObject() : nullptr;
}

// Parts the track does not hold keep the target's current value: a two-number position leaves z
// alone, and a colour without alpha keeps the alpha of each tintable. A single scale number drives
// x and y but not z.
void ApplyTrack(const AnimationTrack& track, const std::array<float, 4>& v, GameObject& target) {
    Transform& t = target.transform();
    switch (track.property) {
    case AnimProperty::Position: {
        Vec3 p = t.localPosition();
        t.SetLocalPosition({v[0], v[1], track.components > 2 ? v[2] : p.z});
        break;
    }
    case AnimProperty::Scale: {
        Vec3 s = t.localScale();
        if (track.components == 1)
            t.SetLocalScale({v[0], v[0], s.z});
        else
            t.SetLocalScale({v[0], v[1], track.components > 2 ? v[2] : s.z});
        break;
    }
    case AnimProperty::Rotation:
        t.SetLocalRotation(v[0]);
        break;
    case AnimProperty::Color:
        for (ITintable* tintable : target.GetComponents<ITintable>()) {
            float alpha = track.components > 3 ? v[3] : tintable->tint().a;
            tintable->SetTint({v[0], v[1], v[2], alpha});
        }
        break;
    case AnimProperty::Alpha:
        for (ITintable* tintable : target.GetComponents<ITintable>()) {
            Color c = tintable->tint();
            c.a = v[0];
            tintable->SetTint(c);
        }
        break;
    }
}

} // namespace

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Replacing resets the whole state, so a clip that was playing stops, and its old targets,
    // which matched the old tracks, are dropped.
    if (State* existing = Find(clip->name)) {
        *existing = State{};
        existing->clip = std::move(clip);
        return;
    }
    State state;
    state.clip = std::move(clip);
    states_.push_back(std::move(state));
}

bool Animator::AddClip(std::string_view name) {
    auto clip = engine().Service<AnimationLibrary>().Find(name);
    if (!clip) {
        Log::Warning("animation: {} asks for clip \"{}\", which no animation file declares",
                     gameObject().name(), name);
        return false;
    }
    AddClip(std::move(clip));
    return true;
}

std::vector<std::string> Animator::ClipNames() const {
    std::vector<std::string> out;
    for (const auto& s : states_)
        out.push_back(s.clip->name);
    return out;
}

void Animator::Play(std::string_view name) {
    State* state = Find(name);
    if (!state) return;
    queued_.clear();
    Start(*state);
}

// The first pose is applied at once, which needs the targets resolved beforehand. The queue is
// left alone here; callers clear it themselves.
void Animator::Start(State& state) {
    for (auto& s : states_)
        s.playing = false;
    state.playing = true;
    state.ended = false;
    state.time = 0;
    state.startFrame = engine().time().frameCount;
    Resolve(state);
    Apply(state);
}

void Animator::PlayQueued(std::string_view name) {
    if (!Find(name)) return;
    if (!IsPlaying()) {
        Play(name);
        return;
    }
    queued_ = std::string(name);
}

void Animator::Stop(std::string_view name) {
    // Stopping a clip that is not playing changes nothing, so the queue behind the clip that is
    // playing survives.
    if (State* s = Find(name); s && s->playing) {
        s->playing = false;
        queued_.clear();
    }
}

void Animator::Stop() {
    queued_.clear();
    for (auto& s : states_)
        s.playing = false;
}

bool Animator::IsPlaying(std::string_view name) const {
    const State* s = Find(name);
    return s && s->playing;
}

bool Animator::IsPlaying() const {
    for (const auto& s : states_)
        if (s.playing) return true;
    return false;
}

double Animator::Time(std::string_view name) const {
    const State* s = Find(name);
    return s ? s->time : 0.0;
}

double Animator::CycleTime(std::string_view name) const {
    const State* s = Find(name);
    return s ? CycleOf(*s) : 0.0;
}

float Animator::NormalizedTime(std::string_view name) const {
    const State* s = Find(name);
    // Without a length there is nothing to divide by, so the result only tells whether the clip
    // has ended.
    if (!s || s->clip->length <= 0) return s && s->ended ? 1.0f : 0.0f;
    if (s->ended) return 1.0f;
    return static_cast<float>(CycleOf(*s) / s->clip->length);
}

// Leaves the playing flag as it is, so a stopped clip can be posed without running. For a loop the
// time is stored unwrapped: 5 seconds into a 2 second clip shows the pose at 1.
void Animator::SetTime(std::string_view name, double seconds) {
    State* s = Find(name);
    if (!s) return;
    s->time = std::max(0.0, seconds);
    s->ended = false;
    // A clip that was never started has no targets yet; the differing counts reveal that.
    if (s->targets.size() != s->clip->tracks.size()) Resolve(*s);
    Apply(*s);
}

void Animator::Update() {
    const engine::Time& clock = engine().time();
    const double delta = (unscaledTime_ ? clock.unscaledDeltaTime : clock.deltaTime) * speed_;
    std::vector<std::string> ended; // told after the pass: a listener may add or play clips
    bool handOver = false;          // the playing clip reached the point where the queued one takes over
    for (auto& s : states_) {
        if (!s.playing) continue;
        const double before = s.time;
        // A clip started during this frame shows its first pose for this frame.
        if (s.startFrame != clock.frameCount) s.time = std::max(0.0, s.time + delta);
        // The small tolerance lets summed frame times that land just short of the length still end
        // the clip in this frame.
        const bool finished = !s.clip->looping() && s.time >= s.clip->length - 1e-9;
        if (finished) s.time = s.clip->length;
        // Compares whole cycles before and after the step: with length 2, going from 3.9 to 4.1
        // moves from cycle 1 to 2 and counts as a wrap. A negative speed lowers the count and
        // never does.
        const bool wrapped =
            s.clip->looping() && s.clip->length > 0 &&
            std::floor((s.time + 1e-9) / s.clip->length) > std::floor((before + 1e-9) / s.clip->length);
        if (!queued_.empty() && (finished || wrapped)) handOver = true;
        // Applied before any hand-over, so properties the queued clip does not drive rest at this
        // clip's final pose.
        Apply(s);
        if (finished) {
            s.playing = false;
            s.ended = true;
            ended.push_back(s.clip->name);
        }
    }
    // Done after the loop because Start clears the playing flag of every state, which also ends a
    // looping clip that is being handed over.
    if (handOver)
        if (State* next = Find(queued_)) {
            queued_.clear();
            Start(*next);
        }
    for (const auto& name : ended)
        onClipEnded.Invoke(name);
}

Animator::State* Animator::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const Animator::State* Animator::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

// Targets share their index with the clip's tracks. A path that is not found still adds an empty
// reference, otherwise every later track would drive the wrong object.
void Animator::Resolve(State& state) {
    state.targets.clear();
    for (const auto& track : state.clip->tracks) {
        GameObject* target = FindPath(transform(), track.path);
        if (!target)
            Log::Warning("animation: clip \"{}\" on {} drives \"{}\", which is not there", state.clip->name,
                         gameObject().name(), track.path);
        state.targets.push_back(target ? target->Self() : Ref<GameObject>{});
    }
}

void Animator::Apply(State& state) {
    const double at = CycleOf(state);
    // Tracks whose target is gone are skipped while the others keep playing.
    for (size_t i = 0; i < state.clip->tracks.size() && i < state.targets.size(); ++i)
        if (GameObject* target = state.targets[i].get())
            ApplyTrack(state.clip->tracks[i], state.clip->tracks[i].Sample(at), *target);
}

// With length 2, a time of 5 gives 1 for a loop and 2 for a once clip. At exactly 2 the loop is
// back at 0, while the once clip stays on its last pose.
double Animator::CycleOf(const State& state) const {
    const double length = state.clip->length;
    if (!state.clip->looping() || length <= 0) return std::min(state.time, length);
    return std::fmod(state.time, length);
}

} // namespace engine
