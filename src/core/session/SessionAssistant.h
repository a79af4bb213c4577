#pragma once

#include "core/base/Assistant.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class IBlock;
class IChip;
class ISlotModifier;
class LevelDesign;
class LevelRule;
struct UIPage;

// Starts and leaves the levels of the game scene, and holds the registry's slot-content and rule
// prototypes by kind.
class SessionAssistant : public Assistant<SessionAssistant> {
public:
    // Pages with this tag play the running level's music.
    static constexpr std::string_view kSoundtrackTag = "SOUNDTRACK";

    bool save_sessions = true;
    std::vector<engine::Ref<IChip>> chipPrefabs;
    std::vector<engine::Ref<IBlock>> blockPrefabs;
    std::vector<engine::Ref<ISlotModifier>> modifierPrefabs;
    std::vector<engine::Ref<LevelRule>> rules;

    // Also starts listening for pages: a page tagged kSoundtrackTag, shown while a level exists,
    // cross-fades to the level rule's track.
    void Awake() override;
    // The game scene goes: every live content goes with it.
    void OnDestroy() override;

    // Bakes a new session from the design, makes it current, runs its rule and announces
    // LevelInitialedEvent. A level still in play is ended first. Throws when the level cannot be
    // baked (the caller reports it); the running level is then gone and none starts.
    void StartSession(const LevelDesign& design);
    // Leaves the running level: it counts as escaped (a life is burned while it was playing).
    void Quit();
    // Refills the prototype lists from the registry: chips, blocks, modifiers, rules.
    void Initialize();

    // Kept for the level screens; refused while a UI animation runs. They only report the level
    // they were asked for: the game moves between levels by reloading the game scene.
    void PlayNextLevel();
    void RestartLevel();
    void Continue();

private:
    engine::Routine PlayLevelRoutine(int level);
    void OnShowPage(const UIPage& page);
};

} // namespace Tessal::GameCore
