#pragma once

#include "core/base/ItemColor.h"
#include "core/base/area.h"
#include "core/level/ILevelGoal.h"
#include "core/level/LevelDesign.h"
#include "core/session/LevelRule.h"
#include "engine/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
class PrefStore;
class Random;
} // namespace engine

namespace Tessal::GameCore {

class IBooster;
class IChipPhysic;
class IReactionProvider;
class SavedSession;

// One running level: a private clone of the level record baked into a playable state (the live
// rule, the colour mask, concrete colours for every slot of random colour, goals, the window of a
// tall level, the chip-motion model), and the session's score and counters.
class SessionInfo {
public:
    struct Settings {
        bool mBoostersEnable = true;
        bool sBoostersEnable = true;
        bool allowsToSave = true;
        bool showHints = true;
    };

    // The running session.
    static inline std::shared_ptr<SessionInfo> current;
    static constexpr int maxBonus = 5;
    static constexpr std::string_view sessionSaveKey = "lastSession";

    Settings settings;
    IChipPhysic* chipPhysic = nullptr;
    int deepIndex = 0;
    GameCore::area activeArea;
    std::vector<engine::Ref<ILevelGoal>> goals;
    std::vector<std::shared_ptr<IReactionProvider>> reactions;
    engine::Ref<LevelRule> rule;
    std::optional<LevelDesign> design;
    engine::Ref<IBooster> mBooster;
    bool isPlaying = false;
    // Why the session's field could not be built (the session then ended); empty while all is well.
    std::string fieldError;
    int score = 0;
    int swapEvent = 0;
    std::map<ItemColor, int> colorTarget;
    std::map<ItemColor, ItemColor> colorMask;
    bool boosterSelected = false;
    int starCount = 0;
    bool isCompleteTarget = false;

    // A session with no design yet (a saved session is rebuilt into one).
    SessionInfo() = default;
    // Clones the record, draws the colour mask and bakes with colour generation. Throws when the
    // level cannot be baked (a colour count outside 1..6, no rule prototype).
    explicit SessionInfo(const LevelDesign& level);

    // Replace the design or the mask; ignored once baked.
    void SetDesign(LevelDesign level);
    void SetMask(std::map<ItemColor, ItemColor> mask);
    // The mask for the design's level number and colour count, from the project's seed.
    void SetMask();
    bool IsBaked() const { return baked_; }
    void Bake(bool colorGeneration);

    int level() const { return design ? design->number : 0; }
    const std::vector<engine::Ref<ILevelGoal>>& GetGoals() const { return goals; }
    const std::vector<std::shared_ptr<IReactionProvider>>& GetReactions() const { return reactions; }
    void AddReaction(std::shared_ptr<IReactionProvider> provider);

    // Moves the visible window of a tall level as its first unfinished deep-level goal asks (always
    // re-applies it with `force`); true when the window moved.
    bool DeepIndexUpdate(bool force);

    // Adds score points: announces the new score, then a changed star count, then the same number
    // of coins on the event bus.
    void AddScorePoint(int n);
    int GetScore() const { return score; }
    // 3, 2 or 1 once the score reaches the third, second or first star score; else 0.
    int GetStarCount() const;
    int GetStar() const { return GetStarCount(); }
    // The score becomes the third star score; nothing is announced.
    void ReachTheThiedStar();

    // The move counter: it starts at the level's moves and counts the moves made upward.
    int GetMovesCount() const;
    // Counts a move; refused (false, nothing changed) while the counter is below 1.
    bool BurnMove();
    void AddMove();
    // No move is left: the level is lost at its next move check.
    void UseUpMoves();
    bool OutOfLimit() const { return GetMovesCount() <= 0; }

    // Some goal reports failed.
    bool IsFaildedTarget() const;
    // The level-wide target test: no target of the kit completes a level by itself.
    bool IsCompleteTarget() const { return false; }
    // The session flag is set, or the first goal of kind T is complete, or there is no such goal.
    template <class T> bool IsCompleteTarget() const {
        if (isCompleteTarget) return true;
        for (const engine::Ref<ILevelGoal>& goal : goals)
            if (engine::Ref<T> typed = engine::RefCast<T>(goal)) return typed->IsComplete();
        return true;
    }
    // A goal of exactly kind T exists.
    template <class T> bool IsLevelGoal() const {
        for (const engine::Ref<ILevelGoal>& goal : goals)
            if (const ILevelGoal* g = goal.get(); g && typeid(*g) == typeid(T)) return true;
        return false;
    }

    // The saved-session document of this session.
    std::string ToXml() const;
    // Rebuilds a session from its saved document on the catalogue level it names. Throws
    // LevelFormatError for a document that is not a saved session; nothing when the catalogue has no
    // such level.
    static std::shared_ptr<SessionInfo> FromXml(std::string_view text);

    // Writes the session under "lastSession" and saves the store, when sessions are saved and the
    // settings allow it (or `force`). True when it was written.
    bool Save(engine::PrefStore& prefs, bool force) const;
    // The saved session, making its record the selected level; nothing when saving is off, nothing
    // is saved, or the saved text cannot be read (logged).
    static std::shared_ptr<SessionInfo> Load(engine::PrefStore& prefs);
    static void RemoveSavedSession(engine::PrefStore& prefs);

    // The project switch: whether sessions are saved at all.
    static bool SaveSessionsEnabled();

private:
    void GenerateColors(engine::Random& random);
    void ApplySaved(const SavedSession& saved);

    bool baked_ = false;
};

} // namespace Tessal::GameCore
