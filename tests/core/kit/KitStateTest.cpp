// The one reset of a running level's state: what each moment empties and what it leaves.
#include "core/base/Project.h"
#include "core/content/IChip.h"
#include "core/content/ISlotContent.h"
#include "core/content/Slot.h"
#include "core/contents/RocketChip.h"
#include "core/contents/ScoreEffect.h"
#include "core/field/SlotGenerator.h"
#include "core/kit/Kit.h"
#include "core/level/LevelDesign.h"
#include "core/rules/Feedback.h"
#include "core/rules/MatchThreeSwapRule.h"
#include "core/session/SessionInfo.h"
#include "core/ui/UIAssistant.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace Tessal::GameCore;

// One piece of a level's state: how a level leaves it behind, whether it is empty, and which
// resets must empty it.
struct Piece {
    // Ends up in the generated test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void()> fill;
    std::function<bool()> empty;
    // Compared with empty() for equality after the reset, so false demands that the piece is still
    // filled; it does not mean that either result will do.
    bool emptiedWhenFieldRemoved;
    bool emptiedWhenSceneLoads;
};

const Piece kPieces[] = {
    {"SlotTables",
     [] {
         Slot::all.emplace(int2{0, 0}, engine::Ref<Slot>());
         Slot::allActive.emplace(int2{0, 0}, engine::Ref<Slot>());
     },
     [] { return Slot::all.empty() && Slot::allActive.empty(); }, true, true},
    {"InteractiveSlots",
     [] {
         // An optional, not a plain list: empty() asks has_value(), so a reset that merely cleared
         // the vector inside it would still fail.
         Slot::interactive = std::vector<int2>{{1, 1}};
     },
     [] { return !Slot::interactive.has_value(); }, true, true},
    {"ContentsBeingDestroyed", [] { ISlotContent::gravityLockers.emplace_back(); },
     [] { return ISlotContent::gravityLockers.empty(); }, true, true},
    {"BusyChips", [] { IChip::busyList.emplace_back(); }, [] { return IChip::busyList.empty(); }, true, true},
    {"LastSwap", [] { MatchThreeSwapRule::lastSwaped.emplace_back(); },
     [] { return MatchThreeSwapRule::lastSwaped.empty(); }, true, true},
    {"RocketTargets", [] { RocketChip::stack.emplace_back(); }, [] { return RocketChip::stack.empty(); },
     true, true},
    // The end screen reads the session of a level whose field is gone.
    {"RunningSession", [] { SessionInfo::current = std::make_shared<SessionInfo>(); },
     [] { return !SessionInfo::current; }, false, true},
    {"SelectedLevel", [] { LevelDesign::selected = std::make_shared<LevelDesign>(); },
     [] { return !LevelDesign::selected; }, false, true},
    {"ProjectHooks",
     [] {
         Project::onLevelStart.AddListener([] {});
         Project::onPlayingModeChanged.AddListener([](PlayingMode) {});
     },
     [] { return Project::onLevelStart.Count() == 0 && Project::onPlayingModeChanged.Count() == 0; }, false,
     true},
    {"GeneratorMaps",
     [] {
         // Either of the two is enough for the piece to count as filled, but a reset passes only
         // when it has dealt with both.
         SlotGenerator::initialized = true;
         SlotGenerator::probabilityPrefabs.emplace_back(engine::Ref<IChip>(),
                                                        std::make_shared<GeneratedWithProbability>());
     },
     [] { return !SlotGenerator::initialized && SlotGenerator::probabilityPrefabs.empty(); }, false, true},
    {"HooksOfTheSceneObjects",
     [] {
         UIAssistant::onShowPage.AddListener([](const UIPage&) {});
         Feedback::onPlay.AddListener([](std::string_view) {});
         ScoreEffect::onShow.AddListener([](engine::Vec3, int, ItemColor, float) {});
     },
     [] {
         return UIAssistant::onShowPage.Count() == 0 && Feedback::onPlay.Count() == 0 &&
                ScoreEffect::onShow.Count() == 0;
     },
     false, true},
    // Game-wide: the colour seed of one game-scene load is the Project's, not a level's.
    {"ProjectSeed", [] { Project::randomSeed = 123; }, [] { return Project::randomSeed != 123; }, false,
     false},
};

// GoogleTest finds this overload through the namespace of Piece; without it a failure would print
// the raw bytes of the struct.
void PrintTo(const Piece& piece, std::ostream* out) {
    *out << piece.name;
}

class KitState : public ::testing::TestWithParam<Piece> {
protected:
    void SetUp() override {
        AssembleKit();
        // Empties what earlier tests of the same process left in these globals, so that the body
        // starts from a known state.
        ResetKitState(KitReset::SceneLoad);
    }
    void TearDown() override {
        ResetKitState(KitReset::SceneLoad);
        // The scene-load reset leaves the seed alone, as the last row of the table states, so the
        // 123 has to be put back by hand.
        Project::randomSeed = 0;
    }
};

TEST_P(KitState, EachResetEmptiesWhatItOwns) {
    const Piece& piece = GetParam();
    for (const auto& [when, emptied] : {std::pair{KitReset::FieldRemoved, piece.emptiedWhenFieldRemoved},
                                        std::pair{KitReset::SceneLoad, piece.emptiedWhenSceneLoads}}) {
        SCOPED_TRACE(when == KitReset::FieldRemoved ? "field removed" : "scene load");
        // Filled anew for each of the two moments, so the second does not lean on what the first
        // left. RunningSession, for one, survives FieldRemoved with empty() false, is given a
        // fresh session, and is then emptied by SceneLoad.
        piece.fill();
        // Guards against a fill that does nothing: the piece would look emptied without a reset
        // having done it.
        ASSERT_FALSE(piece.empty());
        ResetKitState(when);
        EXPECT_EQ(piece.empty(), emptied);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, KitState, ::testing::ValuesIn(kPieces),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                             // Gives names such as
                             // Pieces/KitState.EachResetEmptiesWhatItOwns/RunningSession instead
                             // of a bare index.
                             return std::string(info.param.name);
                         });

} // namespace
