#pragma once

#include "app/level/MetaController.h"
#include "core/events/GameEvents.h"
#include "engine/Ref.h"

#include <deque>
#include <string>

namespace engine {
class Animator;
class World;
class Transform;
} // namespace engine

namespace Quorvin {

// The companion on the level screen: idles, talks while a tutorial is open and cheers when the
// god bar takes a burst of its colour. Whatever is asked for last replaces what plays.
class NpcMeta : public GameMeta,
                public Tessal::GameCore::EventListener<Tessal::GameCore::IngameTutorialEvent>,
                public Tessal::GameCore::EventListener<Tessal::GameCore::NpcCongratEvent> {
public:
    static constexpr const char* kLayout = "UI/Npc.xml";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_TUTORIAL = "idle talk";
    static constexpr const char* ANIM_CONGRAT1 = "congratulation 1";
    static constexpr const char* ANIM_CONGRAT2 = "congratulation 2";

    engine::Ref<engine::Animator> skeletonAnimation;

    // The companion from its layout under `parent`, its rig's clips loaded; null (logged) when the
    // layout or a clip is missing, and the level plays without it.
    static NpcMeta* Create(engine::World& world, engine::Transform& parent);

    void init() override;
    void setStateIdle();
    void setStateTutorial();
    // One of the two congratulations, even odds: looping when loopTime <= 0, else loopTime times
    // and then idle, looping.
    void setRandomStateCongrat(int loopTime);

    // What plays now and whether it loops; what follows it.
    const std::string& playing() const { return current_.name; }
    bool playingLooped() const { return current_.loop; }
    size_t queuedCount() const { return queue_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(Tessal::GameCore::IngameTutorialEvent e) override;
    void OnEvent(Tessal::GameCore::NpcCongratEvent e) override;

private:
    struct Take {
        std::string name;
        bool loop = false;
    };
    void Play(Take take);
    void OnClipEnded(const std::string& name);

    Take current_;
    std::deque<Take> queue_;
    bool hooked_ = false;
};

} // namespace Quorvin
