/*
 * Plays the companion's clips as takes: one current, the rest waiting in queue_. The state setters
 * clear the queue and then call Play, so a new request overrides the old one; OnClipEnded repeats
 * a looping take or moves to the next in the queue. Events choose the state: a tutorial opening or
 * closing, and a congratulation.
 */
#include "app/level/NpcMeta.h"

#include "app/popups/LayoutBinding.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"

#include <string>

namespace Quorvin {

namespace GameCore = Tessal::GameCore;

NpcMeta* NpcMeta::Create(engine::World& world, engine::Transform& parent) {
    return BuildOrGoWithout(
        world, parent, kLayout, "Npc", "companion", "the level plays without it", [&](LayoutBinding& layout) {
            engine::GameObject& rig = layout.root();
            auto& animator = rig.AddComponent<engine::Animator>();
            // A clip that cannot be added ends the build like a broken layout, so a companion that
            // exists has all four clips.
            for (const char* clip : {ANIM_IDLE, ANIM_TUTORIAL, ANIM_CONGRAT1, ANIM_CONGRAT2})
                if (!animator.AddClip(clip))
                    throw engine::ui::LayoutError(std::string("no animation clip is named ") + clip);
            NpcMeta& meta = rig.AddComponent<NpcMeta>();
            meta.skeletonAnimation = animator.Self<engine::Animator>();
            layout.finish();
            return &meta;
        });
}

void NpcMeta::init() {
    setStateIdle();
}

void NpcMeta::setStateIdle() {
    queue_.clear();
    Play({ANIM_IDLE, true});
}

void NpcMeta::setStateTutorial() {
    queue_.clear();
    Play({ANIM_TUTORIAL, true});
}

void NpcMeta::setRandomStateCongrat(int loopTime) {
    const char* name = engine().random().Value() < 0.5f ? ANIM_CONGRAT1 : ANIM_CONGRAT2;
    queue_.clear();
    if (loopTime <= 0) {
        Play({name, true});
        return;
    }
    Play({name, false});
    // The first take already plays, so loopTime 3 queues two more congratulations and then idle;
    // loopTime 1 queues idle alone.
    for (int i = 1; i < loopTime; ++i)
        queue_.push_back({name, false});
    queue_.push_back({ANIM_IDLE, true});
}

void NpcMeta::OnEnable() {
    GameCore::EventManager::AddListener<GameCore::IngameTutorialEvent>(this);
    GameCore::EventManager::AddListener<GameCore::NpcCongratEvent>(this);
}

void NpcMeta::OnDisable() {
    GameCore::EventManager::RemoveListener<GameCore::IngameTutorialEvent>(this);
    GameCore::EventManager::RemoveListener<GameCore::NpcCongratEvent>(this);
}

void NpcMeta::OnEvent(GameCore::IngameTutorialEvent e) {
    if (e.action == GameCore::GameEventAction::Open)
        setStateTutorial();
    else
        setStateIdle();
}

void NpcMeta::OnEvent(GameCore::NpcCongratEvent) {
    setRandomStateCongrat(1);
}

void NpcMeta::Play(Take take) {
    // Set before the animator is checked, so playing() reports the request even without one. The
    // queue is left alone because OnClipEnded comes through here to advance it.
    current_ = std::move(take);
    if (!skeletonAnimation) return;
    // Hooked once, at the first Play that has an animator; a second listener would handle each end
    // twice.
    if (!hooked_) {
        skeletonAnimation->onClipEnded.AddListener(LifeOf(),
                                                   [this](const std::string& name) { OnClipEnded(name); });
        hooked_ = true;
    }
    skeletonAnimation->Play(current_.name);
}

// Our clips' own wrap does not decide: a take asked to loop starts again at its end, a take asked
// once hands over to the next one queued (and holds its last pose when none is).
void NpcMeta::OnClipEnded(const std::string& name) {
    // The end of a clip that has since been replaced must not advance the queue.
    if (name != current_.name) return;
    if (current_.loop) {
        skeletonAnimation->Play(current_.name);
        return;
    }
    if (queue_.empty()) return;
    Take next = std::move(queue_.front());
    queue_.pop_front();
    Play(std::move(next));
}

} // namespace Quorvin
