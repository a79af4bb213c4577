#pragma once

#include "core/base/ItemColor.h"
#include "core/base/PlayingMode.h"
#include "core/base/Side.h"
#include "core/content/ILiveContent.h"
#include "core/session/Reaction.h"

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Tessal::GameCore {

class CompleteBonus;
class IChip;
class Slot;
class IContentSound;
class SessionInfo;

// The live rule of a level: emitted from the level's rule prototype when a session is baked, it then
// drives the session. It builds the field and runs the playing modes: each mode is a generic part
// before, the concrete rule's own part and a generic part after, and a part ends the mode by
// producing the next one.
class LevelRule : public ILiveContent {
public:
    // What the bake asks of the rule's colour choice.
    enum class GenerationType : int32_t { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

    // An entry of the rule's score-bonus list (editor data; the loop does not read it).
    struct ScoreBonus {
        std::string name;
        int score = 0;
        std::string clip;
        std::string text;
        int id = 0;
    };

    // A reaction still to run in this turn: a reaction kind's routine, or a provider's (then without
    // `reaction`). `logic` is made from `provider` at construction and again by Reset().
    struct Reactor {
        std::shared_ptr<Reaction> reaction;
        std::function<engine::Producer<ReactionResult>()> provider;
        engine::Producer<ReactionResult> logic;

        Reactor(std::shared_ptr<Reaction> kind, std::function<engine::Producer<ReactionResult>()> make);
        void Reset();
    };

    static constexpr std::string_view kSetModeError =
        "You can change playing mode only when current mode is Wait";
    static constexpr std::string_view kNoMovesMessage = "There is no any moves";
    static constexpr int kShuffleAttempts = 100;
    // The pause before the field is built.
    static constexpr double kBuildPause = 0.2;
    // How long matching waits for destruction to calm down, and gravity for the field to settle.
    static constexpr double kCalmSeconds = 0.1;
    // The pause after a reshuffle, so its glide starts before the next check.
    static constexpr double kShufflePause = 0.1;

    // Match counter: a content born at or after it cannot be hit.
    int matchDate = 0;
    // The path a chain rule's player is drawing, in order; always empty under the swap rule. Locks
    // and pearls read it while the path holds them.
    std::vector<engine::Ref<Slot>> slot_stack;
    // The colour of that path; Unknown while there is none.
    ItemColor stackColor = ItemColor::Unknown;
    int startMatchingDate = 0;
    std::vector<ScoreBonus> scoreBonus;
    engine::Ref<IContentSound> sound;
    // Music track of the level; an editor value of the rule prototype.
    std::string soundTrack = "None";
    PlayingMode mode = PlayingMode::NA;
    // The reaction kinds of the session, by priority.
    std::vector<std::shared_ptr<Reaction>> reactions;
    // The reactions still to run in the current turn; rebuilt at every Wait.
    std::vector<Reactor> reactors;
    // The move counter minus 1, taken when the rule starts waiting for a move.
    int eachMoveReaction = -1;
    // The completion bonus, emitted on first use.
    engine::Ref<CompleteBonus> bonus;

    // Starts the session routine and the input router's routine, both on this rule. The session is
    // the current one.
    void Run();
    // The mode; while a booster runs with a mode of its own, that one.
    PlayingMode GetMode() const;
    // Only from Wait: sets the mode and announces it. Anywhere else it is refused with an error.
    void SetMode(PlayingMode newMode);
    // From Wait only: the level is won / lost on the next frame. Nothing is announced.
    void Complete();
    void Fail();
    // Rearranges the shuffleable chips so that the board has a move and no ready match; false when
    // the rule finds no such arrangement (ArrangeShuffled). With `immediate` the chips appear in
    // their new slots at once, otherwise they glide there.
    bool Shuffle(bool immediate);

    engine::Routine _Session();
    // The three parts of one mode, their values passed on.
    engine::Producer<PlayingMode> SessionPipeline(PlayingMode forMode);
    engine::Producer<PlayingMode> PreSessionModes(PlayingMode forMode);
    engine::Producer<PlayingMode> PostSessionModes(PlayingMode forMode);

    // The session this rule drives (set by Run); none before.
    const std::shared_ptr<SessionInfo>& session() const { return session_; }

    void Initialize() override;
    void OnKill() override;
    void Update() override;

    // The concrete rule's part of each mode; the base does nothing.
    virtual engine::Producer<PlayingMode> SessionModes(PlayingMode forMode);
    // The player's input, every frame of play in the Regular control mode. The match rules give
    // these three their meaning; a rule without a move model takes no input and has no move, so its
    // level ends at the first reshuffle check.
    virtual void Control(bool /*isBegan*/, bool /*isPress*/, bool /*isOverUI*/, engine::Vec2 /*point*/) {}
    // True when at least one player move would produce a match.
    virtual bool IsThereAnyMoves() { return false; }
    // True when the field already holds a match.
    virtual bool IsThereAnySolutions() { return false; }

    // Whether a 2 x 2 square of one colour is a match, as a line of three is; the bake keeps both
    // off the start.
    virtual bool SquaresMatch() const { return false; }
    // Candidate colours for a slot of random colour, given the matchable colours around it; nothing
    // when the rule has no answer for that type.
    virtual std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                                  const std::map<Side, ItemColor>& nears,
                                                                  GenerationType type) = 0;

    // The rule's own attributes in a saved session; the base has none.
    virtual void Serialize(pugi::xml_node /*element*/) const {}
    virtual void Deserialize(pugi::xml_node /*element*/) {}

    // Reads `soundTrack` and the score bonuses from the prototype's values.
    void Configure(const PrototypeData& data) override;

protected:
    // The field the session plays on: the field assistant's. A rule may play on another one (tests
    // run the loop on a scripted field).
    virtual engine::Routine BuildField();
    virtual void RemoveField();
    // The settle test that ends gravity.
    virtual bool IsFieldSettled();
    // Moves the visible window of a tall level; true when it moved.
    virtual bool DeepIndexUpdate(bool force);
    // Puts the chips into the slots, one each (`chips` then lists them in the slots' order), so that
    // the board has a move and no ready match; false when that fails. The base tries
    // kShuffleAttempts blind arrangements and leaves the chips in the last one; a rule that knows
    // its matches can place them.
    virtual bool ArrangeShuffled(const std::vector<engine::Ref<Slot>>& slots,
                                 std::vector<engine::Ref<IChip>>& chips);

private:
    std::vector<Reactor> MakeReactors() const;
    void SaveSession(bool force);

    engine::Producer<PlayingMode> PreWait();
    engine::Producer<PlayingMode> PostWait();
    engine::Producer<PlayingMode> PreMatching();
    engine::Producer<PlayingMode> PostMatching();
    engine::Producer<PlayingMode> PostGravity();
    engine::Producer<PlayingMode> PreReaction();
    engine::Producer<PlayingMode> PreShuffle();
    engine::Producer<PlayingMode> PreTargetChecking();
    engine::Producer<PlayingMode> PostTargetChecking();
    engine::Producer<PlayingMode> PreResourceChecking();
    engine::Producer<PlayingMode> PreBonus();
    engine::Producer<PlayingMode> PreLevelEnd(bool won);
    engine::Producer<PlayingMode> PreBooster();

    std::shared_ptr<SessionInfo> session_;
};

} // namespace Tessal::GameCore
