/*
 * Translates logical animation names into clip names and drives the object's animator with them.
 * The name map is built once, by Awake or by the first call that needs it, whichever comes first.
 * Starting a clip records its logical name, which Update uses to move that clip by hand during a
 * pause. The waiting routines poll the animator once a frame and test its handle after each wait,
 * since the object may be gone by then.
 */
#include "core/presentation/ContentAnimator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace Tessal::GameCore {

void ContentAnimator::Awake() {
    Prepare();
}

void ContentAnimator::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) animator = &gameObject().AddComponent<engine::Animator>();
    animator_ = animator->Self<engine::Animator>();
    for (const Clip& entry : clips) {
        // An entry without a clip is skipped before the duplicate test, so it does not block a
        // later entry of the same name that has one.
        if (!entry.clip) continue;
        if (map_.contains(entry.name)) {
            engine::Log::Error("{}: the animation name \"{}\" is given twice; the first is kept",
                               gameObject().name(), entry.name);
            continue;
        }
        map_.emplace(entry.name, entry.clip->name);
        order_.push_back(entry.name);
        animator->AddClip(entry.clip);
    }
}

const std::string* ContentAnimator::ClipOf(std::string_view name) {
    Prepare();
    // as_const selects the const overload; a plain call would come back here without end.
    return std::as_const(*this).ClipOf(name);
}

// Does not build the map, so before preparation each name is unknown and IsPlaying answers false.
const std::string* ContentAnimator::ClipOf(std::string_view name) const {
    auto found = map_.find(name);
    return found == map_.end() ? nullptr : &found->second;
}

void ContentAnimator::Update() {
    if (!ignoreTimeScale || current_clip.empty() || !animator_) return;
    const engine::Time& time = engine().time();
    // Only a scale of exactly 0 needs the push by hand; at any other scale no time is added here.
    if (time.timeScale != 0) return;
    const std::string* clip = ClipOf(current_clip);
    if (clip && animator_->IsPlaying(*clip))
        animator_->SetTime(*clip, animator_->Time(*clip) + time.unscaledDeltaTime);
}

void ContentAnimator::Play(std::string_view name) {
    const std::string* clip = ClipOf(name);
    if (!clip || !animator_) return;
    current_clip = std::string(name);
    animator_->Play(*clip);
}

engine::Routine ContentAnimator::PlayAndWait(std::string_view name) {
    const std::string* clip = ClipOf(name);
    if (!clip || !animator_) return WhilePlaying({}, {});
    // This is a plain function, not a coroutine, so the clip starts at the call itself and not
    // when the caller awaits the result.
    Play(name);
    return WhilePlaying(animator_, *clip);
}

engine::Routine ContentAnimator::WhilePlaying(engine::Ref<engine::Animator> animator, std::string clipName) {
    // Runs in the caller's routine: it holds the animator by handle, so the content may die meanwhile.
    while (animator && animator->IsPlaying(clipName))
        co_await engine::NextFrame{};
}

void ContentAnimator::Stop(std::string_view name) {
    const std::string* clip = ClipOf(name);
    if (!clip) return;
    if (animator_) animator_->Stop(*clip);
    current_clip.clear();
}

void ContentAnimator::Complete(std::string_view name) {
    const std::string* clip = ClipOf(name);
    if (!clip) return;
    // The names are passed as strings because the routine can outlive the text behind the caller's
    // view.
    StartRoutine(CompleteRoutine(*clip, std::string(name)), "Complete");
}

engine::Routine ContentAnimator::CompleteRoutine(std::string clipName, std::string name) {
    // A clip that stops meanwhile has no cycle left to finish; waiting for it would never end.
    while (animator_ && animator_->IsPlaying(clipName) && animator_->CycleTime(clipName) > kCompleteWindow)
        co_await engine::NextFrame{};
    if (!animator_) co_return;
    animator_->SetTime(clipName, 0);
    // The rewound clip gets one frame at its start before it is stopped.
    co_await engine::NextFrame{};
    if (!animator_) co_return;
    animator_->Stop(clipName);
    // Another clip may have been started during the waits; its name must stay.
    if (current_clip == name) current_clip.clear();
}

void ContentAnimator::CompleteAndPlay(std::string_view name) {
    if (!ClipOf(name)) return;
    StartRoutine(CompleteAndPlayRoutine(std::string(name)), "CompleteAndPlay");
}

engine::Routine ContentAnimator::CompleteAndPlayRoutine(std::string name) {
    // Waits for all clips of the animator, so a looping one holds `name` back until something
    // stops it.
    while (animator_ && animator_->IsPlaying())
        co_await engine::NextFrame{};
    Play(name);
}

bool ContentAnimator::IsPlaying(std::string_view name) const {
    const std::string* clip = ClipOf(name);
    return clip && animator_ && animator_->IsPlaying(*clip);
}

bool ContentAnimator::IsPlaying() const {
    return animator_ && animator_->IsPlaying();
}

std::vector<std::string> ContentAnimator::GetClipNames() const {
    // Before preparation the names come straight from the data under the same rules, clipless
    // entries left out and repeats dropped, so both paths give the same list.
    if (prepared_) return order_;
    std::vector<std::string> names;
    for (const Clip& entry : clips)
        if (entry.clip && std::find(names.begin(), names.end(), entry.name) == names.end())
            names.push_back(entry.name);
    return names;
}

std::optional<ContentAnimator::Clip> ContentAnimator::Item(std::string_view name) const {
    for (const Clip& entry : clips)
        if (entry.clip && entry.name == name) return entry;
    return std::nullopt;
}

} // namespace Tessal::GameCore
