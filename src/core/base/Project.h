#pragma once

#include "core/base/Assistant.h"

#include "engine/Ref.h"
#include "engine/Signal.h"

#include <string>
#include <vector>

namespace Tessal::GameCore {

class Slot;
class ISlotContent;
class HitContext;
enum class PlayingMode;

// Game-wide tuning values of the puzzle and its gameplay hooks. The hooks are static so that they
// outlive a scene reload; their listeners are cleared at each level start and end.
class Project : public Assistant<Project> {
public:
    float chip_acceleration = 20.0f;
    float chip_max_velocity = 17.0f;
    float chip_start_velosity = 4.0f;
    float explosion_multiplier = 1.0f;
    int refilling_time = 30;
    int dailyreward_hour = 10;
    float slot_offset = 0.7f;
    float music_volume_max = 0.4f;
    std::string iosAppID;

    static inline engine::Signal<const std::vector<engine::Ref<Slot>>&> onReleaseStack;
    static inline engine::Signal<> onStartFillingStack;
    static inline engine::Signal<> onStackCountChanged;
    static inline engine::Signal<const engine::Ref<ISlotContent>&> onSlotContentPrepareToDestroy;
    static inline engine::Signal<const engine::Ref<ISlotContent>&> onSlotContentDestroyed;
    static inline engine::Signal<> onSomeContentDestroyed;
    static inline engine::Signal<> onChipCrush;
    static inline engine::Signal<const HitContext&> onHitSolution;
    static inline engine::Signal<> onStartWaitingNextMove;
    static inline engine::Signal<> onLevelCreate;
    static inline engine::Signal<> onLevelStart;
    static inline engine::Signal<> onLevelComplete;
    static inline engine::Signal<> onLevelFailed;
    static inline engine::Signal<> onLevelEnd;
    static inline engine::Signal<> onLevelClose;
    static inline engine::Signal<> onAllTargetsIsReached;
    static inline engine::Signal<> onScoreChanged;
    static inline engine::Signal<> onReachedTheStar;
    static inline engine::Signal<> onSuperMatch;
    static inline engine::Signal<> onSwapSuccess;
    static inline engine::Signal<PlayingMode> onPlayingModeChanged;

    // Shuffles the colour mask of every session; drawn from 9 to 998 when a Project is created.
    static inline int randomSeed = 0;
    // Called once per frame by the live Project; holds one empty callback when no Project lives.
    static inline engine::Signal<> update;

    // Removes every listener of every hook above.
    static void ClearDelegates();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The running instance's push strength, or the default when no Project is in the scene.
    static float ExplosionMultiplier() { return main() ? main()->explosion_multiplier : 1.0f; }
};

} // namespace Tessal::GameCore
